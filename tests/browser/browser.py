"""The browsers the page's tests drive, each headless with a fresh profile, no network of its
own and nothing it would fetch by itself, behind one small interface:

- Debian's chromium through chromium-driver and Selenium;
- Debian's firefox-esr through Marionette, the remote protocol built into Firefox (Debian has
  no geckodriver), spoken here directly: length-prefixed JSON over a local socket.

Keys are WebDriver's key codes (selenium.webdriver.common.keys.Keys) in both."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

PAGE_READY_SECONDS = 20


def find_program(names, setting):
    """The first of `names` on PATH, unless the environment variable `setting` names one."""
    chosen = os.environ.get(setting)
    if chosen:
        return chosen
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    """What both browsers do alike, on top of `run`, `element`, `navigate` and the rest."""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def open(self, url):
        """Opens the page and waits until it says it is ready."""
        self.elements = {}
        self.navigate(url)
        deadline = time.monotonic() + PAGE_READY_SECONDS
        while time.monotonic() < deadline:
            ready = self.run("return document.documentElement.dataset.ready || ''")
            if ready == "true":
                return
            if ready == "failed":
                raise AssertionError("the page did not start: " + self.run(
                    "return document.getElementById('Results').textContent"))
            time.sleep(0.02)
        raise AssertionError("the page was not ready in time")

    def element(self, element_id):
        """The element, looked up once for each page opened."""
        if element_id not in self.elements:
            self.elements[element_id] = self.find(element_id)
        return self.elements[element_id]

    def click(self, element_id):
        self.element(element_id).click()

    def press(self, element_id, *keys):
        self.element(element_id).send_keys(*keys)

    def wait_for(self, condition, seconds=10):
        """Waits until the script expression `condition` holds in the page."""
        deadline = time.monotonic() + seconds
        while not self.run("return Boolean(" + condition + ")"):
            if time.monotonic() > deadline:
                raise AssertionError("waited in vain for " + condition)
            time.sleep(0.02)

    def set_viewport(self, width, height):
        """A window whose page area is `width` by `height`."""
        self.set_size(width, height)
        inner = self.run("return [innerWidth, innerHeight]")
        self.set_size(width + (width - inner[0]), height + (height - inner[1]))

    def downloaded(self, name, seconds=10):
        """The path of the download `name` once it is complete."""
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + seconds
        while not os.path.exists(path) or any(
                os.path.exists(path + part) for part in (".crdownload", ".part")):
            if time.monotonic() > deadline:
                raise AssertionError("no download " + name + " in " + str(os.listdir(self.downloads)))
            time.sleep(0.02)
        # Firefox writes the file in place and renames nothing: wait until its size holds.
        size = -1
        while os.path.getsize(path) != size:
            size = os.path.getsize(path)
            time.sleep(0.05)
        return path


class Chromium(Browser):
    """One headless Chromium with a page of its own."""

    name = "chromium"

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="ratiokit-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        options = webdriver.ChromeOptions()
        options.binary_location = find_program(["chromium", "chromium-browser"], "RATIOKIT_CHROMIUM")
        for argument in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-default-apps", "--hide-scrollbars",
                         "--force-device-scale-factor=1", "--lang=en-GB",
                         "--user-data-dir=" + self.profile, f"--window-size={width},{height}"):
            options.add_argument(argument)
        # Chromium will not start as root without it; a user's test run keeps the sandbox.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver = find_program(["chromedriver"], "RATIOKIT_CHROMEDRIVER")
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.elements = {}
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def navigate(self, url):
        self.driver.get(url)

    def forget_stored_inputs(self):
        """Empties what the browser keeps for file:// pages, as a first start has it."""
        self.driver.get("about:blank")
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                    {"origin": "file://", "storageTypes": "local_storage"})

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def find(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def choose(self, select_id, value):
        Select(self.element(select_id)).select_by_value(value)

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def set_size(self, width, height):
        self.driver.set_window_size(width, height)

    def emulate_dark(self, dark):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})

    def set_text_size(self, pixels):
        """The browser's default text size, which the page's rem follow."""
        self.driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": pixels}})

    def go_offline(self):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})

    def put_on_clipboard(self, text):
        """What Ctrl+V then pastes."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        failure = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.writeText(arguments[0]).then(() => done(''), (e) => done(String(e)));",
            text)
        if failure:
            raise AssertionError("the clipboard took nothing: " + failure)

    def new_tab(self):
        self.first_tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")

    def close_tab(self):
        self.driver.close()
        self.driver.switch_to.window(self.first_tab)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def full_page_screenshot(self, path, width):
        """The whole page at `width`, however long it is."""
        height = self.run("return Math.ceil(document.documentElement.scrollHeight)")
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        try:
            self.driver.save_screenshot(path)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class MarionetteError(Exception):
    pass


class FirefoxElement:
    """An element as the tests use one, over Marionette's element commands."""

    def __init__(self, firefox, reference):
        self.firefox, self.reference = firefox, reference

    def send_keys(self, *keys):
        # Marionette holds a modifier until the command ends, where WebDriver's NULL key lets
        # it go: each run of keys up to a NULL is a command of its own.
        for part in "".join(keys).split(Keys.NULL):
            if part:
                self.firefox.command("WebDriver:ElementSendKeys",
                                     {"id": self.reference, "text": part})

    def click(self):
        self.firefox.command("WebDriver:ElementClick", {"id": self.reference})

    def is_selected(self):
        return self.firefox.command("WebDriver:IsElementSelected", {"id": self.reference})["value"]

    def is_enabled(self):
        return self.firefox.command("WebDriver:IsElementEnabled", {"id": self.reference})["value"]


class Firefox(Browser):
    """One headless Firefox with a profile of its own, over Marionette."""

    name = "firefox"
    ELEMENT = "element-6066-11e4-a52e-4f735466cecf"

    def __init__(self, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="ratiokit-firefox-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        prefs = {
            "marionette.port": port,
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.safebrowsing.malware.enabled": False,
            "browser.safebrowsing.phishing.enabled": False,
            "network.captive-portal-service.enabled": False,
            "network.connectivity-service.enabled": False,
            "extensions.update.enabled": False,
            "browser.download.folderList": 2,
            "browser.download.dir": self.downloads,
            "browser.download.useDownloadDir": True,
            "browser.download.always_ask_before_handling_new_types": False,
            "browser.helperApps.neverAsk.saveToDisk": "text/plain,application/octet-stream",
            "browser.download.start_downloads_in_tmp_dir": False,
            "browser.download.alwaysOpenPanel": False,
            "dom.events.asyncClipboard.clipboardItem": True,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            for key, value in prefs.items():
                user.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        program = find_program(["firefox-esr", "firefox"], "RATIOKIT_FIREFOX")
        self.process = subprocess.Popen(
            # The system access lets the tests set preferences, clear storage and fill the
            # clipboard in the test profile, as a user does through the browser's own menus.
            [program, "--headless", "--marionette", "-remote-allow-system-access", "--no-remote",
             "--profile", self.profile,
             "--width", str(width), "--height", str(height)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port))
                break
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.process.kill()
                    raise
                time.sleep(0.1)
        self.buffer = b""
        self.message_id = 0
        self.elements = {}
        self.receive()  # the greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
            "acceptInsecureCerts": True, "strictFileInteractability": False}}})
        self.set_size(width, height)

    def close(self):
        try:
            self.command("WebDriver:DeleteSession")
        except (OSError, MarionetteError):
            pass
        finally:
            self.socket.close()
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.socket.recv(1 << 16)
        length, rest = self.buffer.split(b":", 1)
        length = int(length)
        while len(rest) < length:
            rest += self.socket.recv(1 << 16)
        self.buffer = rest[length:]
        return json.loads(rest[:length])

    def command(self, name, parameters=None):
        self.message_id += 1
        data = json.dumps([0, self.message_id, name, parameters or {}]).encode()
        self.socket.sendall(str(len(data)).encode() + b":" + data)
        while True:
            kind, message_id, error, result = self.receive()
            if kind == 1 and message_id == self.message_id:
                break
        if error:
            raise MarionetteError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    def privileged(self, script, *args):
        """Runs `script` with the browser's own rights (its preferences, storage, clipboard)."""
        self.command("Marionette:SetContext", {"value": "chrome"})
        try:
            return self.command("WebDriver:ExecuteScript",
                                {"script": script, "args": list(args)})["value"]
        finally:
            self.command("Marionette:SetContext", {"value": "content"})

    def set_pref(self, name, value):
        kind = {bool: "Bool", int: "Int", str: "String"}[type(value)]
        self.privileged(f"Services.prefs.set{kind}Pref(arguments[0], arguments[1])", name, value)

    def navigate(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def forget_stored_inputs(self):
        self.navigate("about:blank")
        self.privileged("""return new Promise((resolve) => Services.clearData.deleteData(
            Ci.nsIClearDataService.CLEAR_DOM_STORAGES, resolve));""")

    def run(self, script, *args):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)})["value"]

    def find(self, element_id):
        found = self.command("WebDriver:FindElement",
                             {"using": "css selector", "value": "#" + element_id})["value"]
        return FirefoxElement(self, found[self.ELEMENT])

    def choose(self, select_id, value):
        found = self.command("WebDriver:FindElement", {
            "using": "css selector", "value": f'#{select_id} option[value="{value}"]'})["value"]
        FirefoxElement(self, found[self.ELEMENT]).click()

    def console(self):
        return self.privileged(
            "return Services.console.getMessageArray().map((m) => m.message || String(m))") or []

    def set_size(self, width, height):
        self.command("WebDriver:SetWindowRect", {"width": width, "height": height})

    def set_viewport(self, width, height):
        # Firefox makes no window narrower than 500 pixels: a narrower page area is had by
        # zooming in, with pixels larger than the screen's as on a phone.
        scale = max(1.0, 500 / width)
        self.privileged("""Services.wm.getMostRecentWindow("navigator:browser")
            .gBrowser.selectedBrowser.fullZoom = arguments[0];""", scale)
        outer = [round(width * scale), round(height * scale)]
        self.set_size(*outer)
        inner = self.run("return [innerWidth, innerHeight]")
        self.set_size(round(outer[0] + (width - inner[0]) * scale),
                      round(outer[1] + (height - inner[1]) * scale))

    def emulate_dark(self, dark):
        self.set_pref("layout.css.prefers-color-scheme.content-override", 0 if dark else 1)

    def set_text_size(self, pixels):
        self.set_pref("font.size.variable.x-western", pixels)

    def go_offline(self):
        self.privileged("Services.io.manageOfflineStatus = false; Services.io.offline = true;")

    def put_on_clipboard(self, text):
        self.privileged("""Cc["@mozilla.org/widget/clipboardhelper;1"]
            .getService(Ci.nsIClipboardHelper).copyString(arguments[0]);""", text)

    def new_tab(self):
        self.first_tab = self.command("WebDriver:GetWindowHandle")["value"]
        handle = self.command("WebDriver:NewWindow", {"type": "tab"})["handle"]
        self.command("WebDriver:SwitchToWindow", {"handle": handle})

    def close_tab(self):
        self.command("WebDriver:CloseWindow")
        self.command("WebDriver:SwitchToWindow", {"handle": self.first_tab})

    def screenshot(self, path, full=False):
        shot = self.command("WebDriver:TakeScreenshot", {"full": full, "hash": False})["value"]
        with open(path, "wb") as png:
            png.write(base64.b64decode(shot))

    def full_page_screenshot(self, path, width):
        self.screenshot(path, full=True)


BROWSERS = {"chromium": Chromium, "firefox": Firefox}
