"""Plays sessions on the page as a user would: keys typed into the fields one by one, the
focus moved on with Tab, clicks, a pasted tyre size, the Teeth dialog, a file picked; every
box the page shows is read and answered."""

import os
import tempfile

from selenium.webdriver.common.keys import Keys

import sessions


class Player:
    def __init__(self, browser, page, sets):
        self.browser = browser
        self.url = "file://" + os.path.abspath(page)
        self.sets = sets
        self.files = tempfile.mkdtemp(prefix="ratiokit-setups-")
        self.boxes = []

    def start(self, session):
        """A first start of the page, with the session's test set in the address."""
        self.browser.forget_stored_inputs()
        self.browser.open(self.url + ("#" + session.start if session.start else ""))
        self.boxes = []

    def play(self, session):
        self.start(session)
        for step in session.steps:
            self.step(step)
        self.calculate()

    def text(self, element_id):
        return self.browser.run("return document.getElementById(arguments[0]).textContent",
                                element_id)

    def value(self, element_id):
        return self.browser.run("return document.getElementById(arguments[0]).value", element_id)

    def answer_boxes(self):
        """Reads and closes the boxes the page shows, one after another."""
        while self.browser.run("return document.getElementById('MessageBox').open"):
            self.boxes.append((self.text("MessageTitle"), self.text("MessageText")))
            self.browser.click("MessageBoxOk")

    def type_keys(self, field, keys):
        """Into the field, its text selected, then the keys one by one (or Backspace to empty
        it). The field is left when the next step takes the focus elsewhere, as a user
        clicks into the next field: a Tab would pass through the fields between, and leaving
        one runs its handler (the circumference's works the tyre out afresh from its text)."""
        element = self.browser.element(field)
        element.send_keys(Keys.CONTROL, "a", Keys.NULL, keys or Keys.BACKSPACE)
        self.answer_boxes()

    def calculate(self):
        self.browser.click("CalcBtn")
        self.answer_boxes()

    def report(self):
        """The report as the command prints it: the lines, then the comparison after an
        empty line when there is one."""
        text = self.text("Results")
        if self.browser.run("return !document.getElementById('ComparisonBox').hidden"):
            comparison = self.text("Comparison")
            if comparison:
                text += "\n" + comparison
        return text.encode()

    def step(self, step):
        b = self.browser
        if isinstance(step, sessions.Type):
            self.type_keys(step.field, step.keys)
        elif isinstance(step, sessions.Units):
            b.click("Metric" if step.metric else "Imperial")
            self.answer_boxes()
        elif isinstance(step, sessions.GearSet):
            row = next(i for i, entry in enumerate(self.sets) if entry["handler"] == step.handler)
            search = b.element("GearSetSearch")
            search.send_keys(Keys.CONTROL, "a", Keys.NULL, self.sets[row]["caption"])
            b.click(f"GearSet{row}")
            self.answer_boxes()
        elif isinstance(step, sessions.PasteTyre):
            b.put_on_clipboard(step.notation)
            b.element("TSWidthEdit").send_keys(Keys.CONTROL, "a", Keys.NULL, Keys.CONTROL, "v",
                                               Keys.NULL)
            self.answer_boxes()
        elif isinstance(step, sessions.Teeth):
            b.click(step.field)
            b.click("TeethBtn")
            for element_id, count in (("DrivenTeeth", step.driven), ("DrivingTeeth", step.driving)):
                b.element(element_id).send_keys(Keys.CONTROL, "a", Keys.NULL, str(count))
            b.click("TeethOk")
            self.answer_boxes()
        elif isinstance(step, sessions.GearRows):
            b.choose("GearRows", str(step.rows))
            self.answer_boxes()
        elif isinstance(step, sessions.LowRange):
            if b.element("LowRangeCheck").is_selected() != step.on:
                b.click("LowRangeCheck")
            self.answer_boxes()
        elif isinstance(step, sessions.Compare):
            step.path = os.path.join(self.files, step.name)
            with open(step.path, "w", newline="") as setup:
                setup.write(step.text)
            b.element("CompareFile").send_keys(step.path)
            b.wait_for("!document.getElementById('ComparisonBox').hidden || "
                       "document.getElementById('MessageBox').open")
            self.answer_boxes()
        else:
            raise TypeError(f"no way to play {step!r}")
