"""The page in a real browser, opened from file:// as a user opens the downloaded file: its
reports against ratiokit-report's for the same sessions typed key by key, its setups, links
and stored inputs, its keys, and its layout at a phone's and a desktop's size.

Run by ctest (preset web) with the page, the native ratiokit-report and a folder for the
screenshots in RATIOKIT_PAGE, RATIOKIT_REPORT and RATIOKIT_SHOTS; RATIOKIT_PAGE_SESSIONS
sets how many random sessions are typed (1000)."""

import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser  # noqa: E402
import sessions  # noqa: E402
from player import Player  # noqa: E402
from sessions import (Compare, GearRows, GearSet, LowRange, PasteTyre, Session, Teeth,  # noqa: E402
                      Type, Units)

PAGE = os.environ.get("RATIOKIT_PAGE", "build-web/ratiokit.html")
REPORT = os.environ.get("RATIOKIT_REPORT", "build/ratiokit-report")
SHOTS = os.environ.get("RATIOKIT_SHOTS", "build-web/shots")
RANDOM_SESSIONS = int(os.environ.get("RATIOKIT_PAGE_SESSIONS", "1000"))
BROWSERS = int(os.environ.get("RATIOKIT_PAGE_BROWSERS", "3"))
# "chromium" or "firefox".
BROWSER = browser.BROWSERS[os.environ.get("RATIOKIT_BROWSER", "chromium")]

_sets = None


def gear_sets():
    global _sets
    if _sets is None:
        _sets = sessions.gear_sets(REPORT)
    return _sets


def expected(session):
    """What the command prints for the session, and its warnings as the page's boxes show
    them."""
    out, err, status = sessions.run_command(REPORT, session.options())
    # Notes (a comma read as a thousands separator, a load index left aside) are the
    # command's own.
    warnings = [line[len("ratiokit-report: "):] for line in err.splitlines()
                if status == 1 and line.startswith("ratiokit-report: ") and
                not line.startswith("ratiokit-report: note: ")]
    return out, warnings, status


# A setup file as Save Setup writes one: RatioKit.ini's sections and a Setup section.
TRACK = ("[Main]\r\nMetric=1\r\n\r\n[Defaults]\r\nFinal=3.620\r\nRevMax=8500\r\nMaxPower=\r\n"
         "TyreSize=205/60x13\r\nGear1=2.580\r\nGear2=1.650\r\nGear3=1.230\r\nGear4=1.000\r\n"
         "Gear5=0.882\r\nGear6=\r\n\r\n[Setup]\r\nName=Track\r\nGearSet=Manually entered values\r\n")


def compare(player, session):
    """The command's exit status for the session and what differs on the page, if anything."""
    try:
        player.play(session)
    except Exception as fault:  # noqa: BLE001 - the session is named with what went wrong
        return None, f"{session!r}: {fault}"
    out, warnings, status = expected(session)
    report = player.report()
    if report != out:
        return status, f"{session!r}: the page's report\n{report.decode()}\nthe command's\n" \
                       f"{out.decode()}"
    shown = [text for title, text in player.boxes if title == "Warning"]
    faults = [text for title, text in player.boxes if title != "Warning"]
    if status == 1 and not faults and "\n".join(shown).split("\n") != warnings:
        return status, f"{session!r}: the page warned {shown}, the command {warnings}"
    if status == 0 and player.boxes:
        return status, f"{session!r}: the page showed {player.boxes}"
    return status, ""


class PageTest(unittest.TestCase):
    width, height = 1280, 800

    @classmethod
    def setUpClass(cls):
        cls.browser = BROWSER(cls.width, cls.height)
        cls.player = Player(cls.browser, PAGE, gear_sets())

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def assertSameAsCommand(self, session):
        status, difference = compare(self.player, session)
        self.assertEqual(difference, "")
        return status


TEST1_TYPED = [Type("FinalEdit", "3.65"), Type("RevEdit", "6500"), Type("TSWidthEdit", "175"),
               Type("TSAspectEdit", "65"), Type("TSDiamEdit", "14"), Type("GearEdit1", "3.462"),
               Type("GearEdit2", "1.950"), Type("GearEdit3", "1.393"), Type("GearEdit4", "1.061"),
               Type("GearEdit5", "0.878")]


class TypedSessions(PageTest):
    def test_the_test1_inputs_typed_give_the_report_of_the_test1_switch(self):
        self.player.play(Session("-test1 typed", TEST1_TYPED))
        out, _, status = sessions.run_command(REPORT, ["--test1"])
        self.assertEqual(status, 0)
        self.assertEqual(self.player.report(), out)

    def test_a_table_of_sessions_gives_the_commands_reports(self):
        table = [
            Session("refused keys change nothing", [
                Type("FinalEdit", "3.x6.5"), Type("RevEdit", "65.0q0"), Type("TDiamEdit", "5a8.3.1"),
                Type("GearEdit1", "3..5"), Type("GearEdit2", "2;1"), Type("GearEdit3", "1.4Z")]),
            Session("a minus typed first, commas grouping thousands", [
                Type("FinalEdit", "4.1"), Type("RevEdit", "6,500"), Type("TCircEdit", "1,850.5"),
                Type("GearEdit1", "-3.1"), Type("GearEdit2", "2.0")]),
            Session("units switched before, between and after", [
                Units(False), Type("FinalEdit", "3.9"), Type("RevEdit", "7200"),
                Type("TDiamEdit", "24.8"), Units(True), Type("GearEdit1", "3.3"),
                Type("GearEdit2", "2.1"), Type("GearEdit3", "1.5"), Units(False)]),
            Session("a gear set picked", [GearSet("mMenuW58Click")], start="test1"),
            Session("a gear set picked, then a gear typed over", [
                GearSet("mMenuCat6Click"), Type("GearEdit6", "0.85")], start="test2"),
            Session("a tyre size pasted as the sidewall prints it", [
                PasteTyre("P215/75R15 100S")], start="test1"),
            Session("tooth counts", [Teeth("FinalEdit", 41, 9), Teeth("GearEdit2", 33, 17)],
                    start="test1"),
            Session("eight gears and the low range", [
                GearRows(8), Type("GearEdit6", "0.82"), Type("GearEdit7", "0.71"),
                Type("GearEdit8", "0.62"), Type("LowRangeEdit", "2.72"), LowRange(True)],
                start="test1"),
            Session("the low range given but off", [
                Type("LowRangeEdit", "2.72"), LowRange(True), LowRange(False)], start="test2"),
            Session("a comparison with a setup file", [Compare("track.ini", TRACK)],
                    start="test1"),
            Session("a comparison, then imperial units", [
                Compare("track.ini", TRACK), Units(False)], start="test1"),
            Session("Calculate without a tyre", [
                Type("FinalEdit", "3.7"), Type("RevEdit", "6000"), Type("GearEdit1", "3.2")]),
            Session("nothing entered", []),
        ]
        for session in table:
            with self.subTest(session.name):
                self.assertSameAsCommand(session)


class RandomSessions(unittest.TestCase):
    def test_random_sessions_give_the_commands_reports(self):
        """The sessions shared among a few browsers; each difference is named."""
        all_sessions = sessions.random_sessions(RANDOM_SESSIONS, 20240601, gear_sets())
        results = [None] * len(all_sessions)

        def play(part):
            with BROWSER() as each:
                player = Player(each, PAGE, gear_sets())
                for i in range(part, len(all_sessions), BROWSERS):
                    results[i] = compare(player, all_sessions[i])

        threads = [threading.Thread(target=play, args=(part,)) for part in range(BROWSERS)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        differences = [r for r in results if r is None or r[1]]
        self.assertEqual(differences[:5], [], f"{len(differences)} of {len(results)} differ")
        # Most sessions are complete reports; some are refused on purpose.
        complete = sum(1 for status, _ in results if status == 0)
        self.assertGreater(complete, RANDOM_SESSIONS * 0.6)


class SetupsAndLinks(PageTest):
    SESSION = Session("a setup", [
        Units(False), Type("FinalEdit", "4.3"), Type("RevEdit", "7800"), Type("MaxEdit", "6900"),
        PasteTyre("225/45ZR17"), GearSet("mMenuT50TRD1Click"), GearRows(7),
        Type("GearEdit7", "0.7"), Type("LowRangeEdit", "2.1"), Teeth("FinalEdit", 43, 10)])

    def inputs(self):
        return {f: self.player.value(f) for f in sessions.FIELDS} | {
            "Imperial": self.browser.element("Imperial").is_selected(),
            "GearSetName": self.player.text("GearSetName")}

    def test_a_shared_link_opens_a_new_page_with_the_same_inputs_and_report(self):
        self.player.play(self.SESSION)
        report, inputs = self.player.report(), self.inputs()
        self.browser.click("ShareBtn")
        link = self.player.value("ShareLink")
        self.assertTrue(link.startswith("file://") and "#setup=" in link, link)
        self.browser.click("ShareClose")
        self.browser.new_tab()
        try:
            self.browser.open(link)
            self.assertEqual(self.inputs(), inputs)
            # The address loses the setup, so that a reload keeps what is typed after it.
            self.assertNotIn("#", self.browser.run("return location.href"))
            self.player.calculate()
            self.assertEqual(self.player.report(), report)
            self.assertEqual(self.player.boxes, [])
        finally:
            self.browser.close_tab()

    def test_the_saved_setup_opens_in_the_command_and_back_in_the_page(self):
        self.player.play(self.SESSION)
        report = self.player.report()
        self.browser.click("SaveSetupBtn")
        name = self.browser.element("SetupFileName")
        name.send_keys(Keys.CONTROL, "a", Keys.NULL, "hill climb")
        self.browser.click("SaveSetupOk")
        saved = self.browser.downloaded("hill climb.ini")
        out, err, status = sessions.run_command(REPORT, ["--settings", saved])
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, report)
        self.assertIn("hill climb.ini", self.player.text("Caption"))

        self.player.start(Session("fresh", []))
        self.browser.element("OpenSetupFile").send_keys(saved)
        self.browser.wait_for("document.getElementById('FinalEdit').value !== ''")
        self.player.calculate()
        self.assertEqual(self.player.report(), report)

    def test_a_file_that_is_no_setup_is_refused_with_the_form_as_it_was(self):
        self.player.play(Session("test1", [], start="test1"))
        report = self.player.report()
        path = os.path.join(self.player.files, "notes.ini")
        with open(path, "w") as notes:
            notes.write("[Main]\nMetric=0\n")
        self.browser.element("OpenSetupFile").send_keys(path)
        self.browser.wait_for("document.getElementById('MessageBox').open")
        self.player.answer_boxes()
        self.assertEqual(self.player.boxes, [(
            "RatioKit",
            "Unable to open notes.ini: it has no [Defaults] section, so it is no RatioKit setup.")])
        self.assertEqual(self.player.report(), report)

    def test_the_inputs_are_kept_in_the_browser_for_the_next_visit(self):
        self.player.play(self.SESSION)
        inputs, report = self.inputs(), self.player.report()
        self.browser.open(self.player.url)
        self.assertEqual({k: v for k, v in self.inputs().items() if k != "GearSetName"},
                         {k: v for k, v in inputs.items() if k != "GearSetName"})
        self.player.calculate()
        stored = self.browser.run("return localStorage.getItem('RatioKit.ini')")
        with tempfile.NamedTemporaryFile("w", suffix=".ini", newline="", delete=False) as ini:
            ini.write(stored)
        try:
            out, _, _ = sessions.run_command(REPORT, ["--settings", ini.name])
        finally:
            os.unlink(ini.name)
        self.assertEqual(self.player.report(), out)
        # RatioKit.ini names no gear set, as the window's does not.
        self.assertEqual(self.player.text("GearSetName"), "Manually entered values")
        self.assertNotEqual(report, b"")


class KeysAndFocus(PageTest):
    def test_keys_go_through_the_fields_rules(self):
        self.player.start(Session("test1", [], start="test1"))
        b = self.browser
        final = b.element("FinalEdit")
        final.send_keys(Keys.END, "x")
        self.assertEqual(self.player.value("FinalEdit"), "3.650", "a letter is refused")
        final.send_keys(Keys.END, ".")
        self.assertEqual(self.player.value("FinalEdit"), "3.650", "a second full stop is refused")
        final.send_keys("-")
        self.assertEqual(self.player.value("FinalEdit"), "-3.650", "minus negates the number")
        self.assertEqual(self.player.value("CRatio1"), "12.636", "until the field is left")
        final.send_keys(Keys.TAB)
        self.assertEqual(self.player.value("CRatio1"), "-12.636")
        final.send_keys("+")
        self.assertEqual(self.player.value("FinalEdit"), "3.650", "plus makes it positive")
        rev = b.element("RevEdit")
        rev.send_keys(Keys.END, ".")
        self.assertEqual(self.player.value("RevEdit"), "6500", "no full stop in a whole number")

    def test_enter_and_the_arrows_move_the_focus_and_leaving_formats(self):
        self.player.start(Session("fresh", []))
        b = self.browser
        b.element("FinalEdit").send_keys("3.9", Keys.ENTER)
        self.assertEqual(b.run("return document.activeElement.id"), "RevEdit")
        self.assertEqual(self.player.value("FinalEdit"), "3.900")
        b.element("RevEdit").send_keys(Keys.ARROW_DOWN)
        self.assertEqual(b.run("return document.activeElement.id"), "MaxEdit")
        b.element("MaxEdit").send_keys(Keys.ARROW_UP, Keys.ARROW_UP)
        self.assertEqual(b.run("return document.activeElement.id"), "FinalEdit")
        b.element("GearEdit1").send_keys("0", Keys.TAB)
        self.assertEqual(self.player.value("GearEdit1"), "", "zero shows as an empty field")
        # The three size fields, left, give the diameter and the circumference.
        for field, text in (("TSWidthEdit", "175"), ("TSAspectEdit", "65"), ("TSDiamEdit", "14")):
            b.element(field).send_keys(text, Keys.TAB)
        self.assertEqual(self.player.value("TDiamEdit"), "583.10")
        self.assertEqual(self.player.value("TCircEdit"), "1831.86")

    def test_the_test_sets_come_from_the_address_and_save_waits_for_a_report(self):
        self.player.start(Session("test2", [], start="test2"))
        self.assertEqual(self.player.value("TDiamEdit"), "22.50")
        for button in ("SaveBtn", "PrnBtn", "CopyBtn"):
            self.assertFalse(self.browser.element(button).is_enabled(), button)
        self.player.calculate()
        for button in ("SaveBtn", "PrnBtn", "CopyBtn"):
            self.assertTrue(self.browser.element(button).is_enabled(), button)
        self.browser.click("SaveBtn")
        saved = self.browser.downloaded("RatioKit.txt")
        with tempfile.TemporaryDirectory() as folder:
            command = os.path.join(folder, "report.txt")
            sessions.run_command(REPORT, ["--test2", "--save", command])
            with open(command, "rb") as a, open(saved, "rb") as b:
                self.assertEqual(b.read(), a.read())


# The Car and Engine fields in the core's order, and what the command calls them.
CAR = [("CarField0", "--mass", "1180"), ("CarField1", "--cd", "0.32"),
       ("CarField2", "--frontal-area", "1.95"), ("CarField8", "--grade", "1.5"),
       ("CarField12", "--shift-time", "0.25")]
CURVE = "RPM\tTorque\n1500\t105\n3000\t128\n4500\t141\n6000\t133\n7000\t118\n"


def enter_car(b):
    for element_id, _, text in CAR:
        b.element(element_id).send_keys(Keys.CONTROL, "a", Keys.NULL, text)
    # The curve pasted into its table as a spreadsheet copies it, tabs and all.
    b.put_on_clipboard(CURVE)
    b.element("CurveTable").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.CONTROL, "v", Keys.NULL)


class CarAndEngine(PageTest):
    def fill_in(self, imperial=False):
        self.player.start(Session("test1", [], start="test1"))
        if imperial:
            self.browser.click("Imperial")
        enter_car(self.browser)
        self.player.calculate()

    def options(self, imperial=False):
        options = ["--test1"] + (["--imperial"] if imperial else [])
        for _, option, text in CAR:
            options += [option, text]
        rows = [line.split("\t") for line in CURVE.splitlines()[1:]]
        return options + ["--torque-curve", ",".join(f"{rpm}:{value}" for rpm, value in rows)]

    def test_the_cars_figures_are_the_commands(self):
        for imperial in (False, True):
            with self.subTest(imperial=imperial):
                self.fill_in(imperial)
                self.assertEqual(self.player.boxes, [])
                out, err, status = sessions.run_command(
                    REPORT, self.options(imperial) + ["--performance"])
                self.assertEqual((status, err), (0, ""))
                page = self.player.report() + b"\n" + self.player.text("Performance").encode()
                self.assertEqual(page, out)
                self.assertEqual(self.player.text("CurveRefusal"), "")
                chart = self.browser.run(
                    "return document.querySelectorAll('#PerformanceChart svg text').length")
                self.assertGreater(chart, 10)

    def search(self, goal, cruise=None, low="2.000", high="6.500", gear_sets=False):
        b = self.browser
        b.choose("GoalBox", str(goal))
        if cruise:
            b.element("CruiseSpeedEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, cruise[0])
            b.element("CruiseRpmEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, cruise[1])
        b.element("RangeLowEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, low)
        b.element("RangeHighEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, high)
        if b.element("GearSetsBox").is_selected() != gear_sets:
            b.click("GearSetsBox")
        b.click("SearchButton")

    def test_the_best_final_drive_is_the_commands(self):
        self.fill_in()
        b = self.browser
        # The goal's row in the list, the cruise, the gear sets or not, and --solve's words.
        cases = [
            (1, None, False, ["final-drive", "--for", "400m"]),
            (3, ("110", "3000"), False, ["final-drive", "--for", "cruise=110@3000"]),
            (0, None, True, ["gear-set", "--for", "100"]),
        ]
        for goal, cruise, gear_sets, solve in cases:
            with self.subTest(solve=solve):
                self.search(goal, cruise, "3.5", "3.6", gear_sets)
                b.wait_for("document.getElementById('CancelButton').disabled && "
                           "document.getElementById('SearchStatus').textContent.startsWith('Best')")
                out, err, status = sessions.run_command(
                    REPORT, self.options() + ["--solve-range", "3.5:3.6", "--solve"] + solve)
                self.assertEqual((status, err), (0, ""))
                shown = self.player.text("SearchResults").encode()
                self.assertEqual(self.player.report() + b"\n" + shown, out)
        # Use puts the chosen gear set and its final drive into the form.
        # The best row, "1. <gear set>, <final drive>, <time>": a gear set's name may hold commas.
        best = b.run("return document.getElementById('SearchRowBox').options[0].text")
        final_drive = best.rsplit(", ", 2)[1]
        b.element("FinalEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, "4", Keys.TAB)
        b.click("UseButton")
        self.assertEqual(self.player.value("FinalEdit"), final_drive)

    def test_a_long_search_leaves_the_page_responsive_and_cancels(self):
        self.fill_in()
        b = self.browser
        self.search(2, gear_sets=True)
        b.wait_for("Number(document.getElementById('SearchProgress').value) > 0")
        self.assertEqual(self.player.text("SearchStatus"), "Searching...")
        self.assertFalse(b.element("SearchButton").is_enabled())
        # Typed into the form while the search runs, and taken.
        b.element("MaxEdit").send_keys("5")
        self.assertEqual(self.player.value("MaxEdit"), "5")
        b.click("CancelButton")
        b.wait_for("document.getElementById('SearchStatus').textContent === 'Cancelled.'")
        self.assertLess(float(self.player.value("SearchProgress")), 1)
        self.assertTrue(b.element("SearchButton").is_enabled())
        self.assertFalse(b.element("UseButton").is_enabled())
        self.assertEqual(self.player.text("SearchResults"), "")

    def test_the_runs_of_a_and_b_compared_are_the_commands(self):
        self.fill_in()
        # Opened again from what the browser kept, A is the setup it starts with, as the
        # command's A always is.
        self.browser.open(self.player.url)
        self.player.calculate()
        compare = Compare("track.ini", TRACK)
        self.player.step(compare)
        out, err, status = sessions.run_command(
            REPORT, self.options() + ["--compare", compare.path, "--performance"])
        self.assertEqual((status, err), (0, ""))
        # The page shows the runs' comparison after the table; the command prints A's
        # figures between them.
        table, run = self.player.text("Comparison").split("\nPerformance compared with ")
        page = "\n".join([self.player.text("Results"), table + "\n" + self.player.text("Performance"),
                          "Performance compared with " + run])
        self.assertEqual(page.encode(), out)
        # B dashed over A in the car's charts, named in their legends.
        legends = self.browser.run(
            "return [...document.querySelectorAll('#PerformanceChart svg text')]"
            ".map((t) => t.textContent)")
        self.assertIn("B: Track", legends)

    def test_variants_are_the_commands(self):
        self.fill_in()
        b = self.browser
        b.click("ShowVariantsBtn")
        self.assertEqual(self.player.text("VariantsStatus"), "Type a value or more to compare.")
        # The list's row, the values typed (an empty field passed over), and --vary's words.
        cases = [(0, ["3.9", "", "4.1"], "final=3.9,4.1"),
                 (1, ["185/60R14", "195/55 R15"], "tyre=185/60R14,195/55 R15")]
        for what, values, vary in cases:
            with self.subTest(vary=vary):
                b.choose("VariedBox", str(what))
                for n in range(1, 7):
                    text = values[n - 1] if n <= len(values) else ""
                    b.element(f"VariantValue{n}").send_keys(Keys.CONTROL, "a", Keys.NULL,
                                                            Keys.BACKSPACE, text)
                b.element("VariantValue1").send_keys(Keys.ENTER)
                out, err, status = sessions.run_command(REPORT, self.options() + ["--vary", vary])
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(
                    self.player.report() + b"\n" + self.player.text("VariantsTable").encode(), out)
                self.assertTrue(b.element("CopyVariantsCsv").is_enabled())

    def test_a_refused_value_says_why_and_the_car_goes_with_the_setup(self):
        self.fill_in()
        b = self.browser
        b.element("CarField4").send_keys(Keys.CONTROL, "a", Keys.NULL, "-2", Keys.TAB)
        self.assertNotEqual(self.player.text("CarRefusal4"), "")
        b.element("CarField4").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.BACKSPACE, Keys.TAB)
        self.assertEqual(self.player.text("CarRefusal4"), "")
        b.click("SaveSetupBtn")
        b.element("SetupFileName").send_keys(Keys.CONTROL, "a", Keys.NULL, "car")
        b.click("SaveSetupOk")
        saved = b.downloaded("car.ini")
        out, err, status = sessions.run_command(REPORT, ["--settings", saved, "--performance"])
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(self.player.report() + b"\n" + self.player.text("Performance").encode(), out)


class Offline(PageTest):
    def test_the_page_works_with_the_network_off_and_asks_for_nothing(self):
        self.browser.go_offline()
        self.browser.forget_stored_inputs()
        self.browser.run("window.violations = 0")
        self.browser.open(self.player.url + "#test1")
        self.player.calculate()
        out, _, _ = sessions.run_command(REPORT, ["--test1"])
        self.assertEqual(self.player.report(), out)
        self.player.step(Compare("b.ini", TRACK))
        self.browser.click("ShareBtn")
        self.browser.click("ShareClose")
        self.assertEqual(self.browser.run(
            "return performance.getEntriesByType('resource').map((e) => e.name)"), [])
        logged = [m for m in self.browser.console() if "Content Security Policy" in m or
                  "Content-Security-Policy" in m or "Refused" in m or "Failed to load" in m]
        self.assertEqual(logged, [])
        policy = self.browser.run(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotIn("'unsafe-eval'", policy)


# Text of every visible control or label that would cross another's box or be cut off by
# its own. The report's block scrolls by design, so its own width is left out.
LAYOUT_FAULTS = r"""
const boxes = [];
const selector = "label, button, legend, h1, h2, h3, .or, .gear-head span, .gear-set-name, " +
  "input, select, .caption, .brand, #GearSetName";
for (const el of document.querySelectorAll(selector)) {
  if (el.closest("dialog") || el.closest("[hidden]") || el.type === "file") continue;
  const r = el.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) continue;
  boxes.push({el, r, name: (el.id || el.tagName) + " '" + (el.textContent || el.value || "").trim().slice(0, 30) + "'"});
}
const faults = [];
for (const {el, r, name} of boxes) {
  if (r.right > document.documentElement.clientWidth + 0.5) faults.push(name + " runs past the page");
  const clipped = el.tagName === "INPUT" ? el.scrollWidth > el.clientWidth + 1
                                         : el.scrollWidth > el.clientWidth + 1 && getComputedStyle(el).overflow !== "visible";
  if (clipped) faults.push(name + " is cut off");
}
for (let i = 0; i < boxes.length; ++i) {
  for (let j = i + 1; j < boxes.length; ++j) {
    const a = boxes[i], b = boxes[j];
    if (a.el.contains(b.el) || b.el.contains(a.el)) continue;
    if (a.r.left < b.r.right - 1 && b.r.left < a.r.right - 1 &&
        a.r.top < b.r.bottom - 1 && b.r.top < a.r.bottom - 1)
      faults.push(a.name + " overlaps " + b.name);
  }
}
if (document.documentElement.scrollWidth > document.documentElement.clientWidth + 1)
  faults.push("the page is wider than the window");
return faults;
"""


class Layout(PageTest):
    def check(self, width, height, name, dark=False, gears=6, car=True):
        b = self.browser
        b.set_size(width, height)
        b.emulate_dark(dark)
        self.player.start(Session(name, [], start="test1"))
        if gears > 6:
            self.player.step(GearRows(gears))
            for n in range(6, gears + 1):
                self.player.step(Type(f"GearEdit{n}", f"0.{99 - 4 * n}"))
        self.player.step(Compare("track.ini", TRACK))
        if car:
            enter_car(b)
        self.player.calculate()
        if car:
            # The answers filled in, so that their lines are checked and seen too.
            b.click("SearchButton")
            b.wait_for("document.getElementById('CancelButton').disabled")
            for n, value in ((1, "3.9"), (2, "4.1"), (3, "4.375")):
                b.element(f"VariantValue{n}").send_keys(Keys.CONTROL, "a", Keys.NULL, value)
            b.click("ShowVariantsBtn")
        b.set_viewport(width, height)
        inner = b.run("return [innerWidth, innerHeight]")
        self.assertLessEqual(abs(inner[0] - width) + abs(inner[1] - height), 2, inner)
        b.run("window.scrollTo(0, 0)")
        time.sleep(0.2)
        shots = os.path.join(SHOTS, BROWSER.name)
        os.makedirs(shots, exist_ok=True)
        b.screenshot(os.path.join(shots, f"{name}.png"))
        b.full_page_screenshot(os.path.join(shots, f"{name}-whole.png"), width)
        self.assertEqual(b.run(LAYOUT_FAULTS), [], name)

    def test_a_phone_and_a_desktop_show_every_label_whole(self):
        self.check(375, 667, "phone-375x667")
        self.check(360, 640, "phone-360x640-dark-ten-gears", dark=True, gears=10)
        self.check(1280, 800, "desktop-1280x800-no-car", car=False)
        self.check(1280, 800, "desktop-1280x800")
        self.check(1280, 800, "desktop-1280x800-dark", dark=True)
        self.check(820, 1180, "tablet-820x1180", gears=8)

    def test_text_scales_with_the_browsers_text_size(self):
        self.browser.set_size(1280, 800)
        self.player.start(Session("test1", [], start="test1"))
        normal = self.browser.run("return document.getElementById('CalcBtn').offsetHeight")
        # The browser's own text size setting, as a user sets it.
        self.browser.set_text_size(24)
        try:
            self.player.start(Session("test1", [], start="test1"))
            self.player.calculate()
            larger = self.browser.run("return document.getElementById('CalcBtn').offsetHeight")
            self.assertGreater(larger, normal * 1.3)
            self.assertEqual(self.browser.run(LAYOUT_FAULTS), [])
        finally:
            self.browser.set_text_size(16)


if __name__ == "__main__":
    unittest.main()
