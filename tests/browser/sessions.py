"""Sessions a user plays on the page, each step both as what the user does in the browser and
as the ratiokit-report options that do the same, so the page's report can be compared with
the command's byte for byte. Random sessions come from a seeded generator."""

import json
import random
import subprocess

# The page's field, the command's option and the field's kind.
FIELDS = {
    "FinalEdit": ("--final", "float"),
    "RevEdit": ("--rev-limit", "int"),
    "MaxEdit": ("--peak-power", "int"),
    "TSWidthEdit": ("--width", "int"),
    "TSAspectEdit": ("--aspect", "int"),
    "TSDiamEdit": ("--rim", "int"),
    "TDiamEdit": ("--diameter", "float"),
    "TCircEdit": ("--circumference", "float"),
    "LowRangeEdit": ("--low-range-ratio", "float"),
}
for _n in range(1, 11):
    FIELDS[f"GearEdit{_n}"] = (f"--gear{_n}", "float")


def accepted_text(field, keys):
    """What a field shows after `keys` are typed over its whole text: a refused key (a
    letter, a full stop in a whole-number field, a second full stop) changes nothing. Signs
    are typed only as the first key, where an empty field takes them as they are."""
    kind = FIELDS[field][1]
    text = ""
    for key in keys:
        if key.isdigit() or key == ",":
            text += key
        elif key == "." and kind == "float" and "." not in text:
            text += key
        elif key == "-" and text == "":
            text += key
    return text


class Type:
    """Keys typed over a field's text; the next step's focus leaves the field."""

    def __init__(self, field, keys):
        self.field, self.keys = field, keys

    def options(self):
        return [FIELDS[self.field][0], accepted_text(self.field, self.keys)]

    def __repr__(self):
        return f"Type({self.field}, {self.keys!r})"


class Units:
    def __init__(self, metric):
        self.metric = metric

    def options(self):
        return ["--metric" if self.metric else "--imperial"]

    def __repr__(self):
        return "Metric" if self.metric else "Imperial"


class GearSet:
    """A gear set found by typing part of its caption and picked from the list."""

    def __init__(self, handler):
        self.handler = handler

    def options(self):
        return ["--gear-set", self.handler]

    def __repr__(self):
        return f"GearSet({self.handler})"


class PasteTyre:
    """A tyre size as the sidewall prints it, pasted into the size's width field."""

    def __init__(self, notation):
        self.notation = notation

    def options(self):
        return ["--tyre", self.notation]

    def __repr__(self):
        return f"PasteTyre({self.notation!r})"


class Teeth:
    """The Teeth dialog's tooth counts for the final drive or a gear."""

    def __init__(self, field, driven, driving):
        self.field, self.driven, self.driving = field, driven, driving

    def options(self):
        return [FIELDS[self.field][0], f"{self.driven}/{self.driving}"]

    def __repr__(self):
        return f"Teeth({self.field}, {self.driven}/{self.driving})"


class GearRows:
    """The Gears choice: rows shown, which the command brings by itself with a gear."""

    def __init__(self, rows):
        self.rows = rows

    def options(self):
        return []

    def __repr__(self):
        return f"GearRows({self.rows})"


class LowRange:
    def __init__(self, on):
        self.on = on

    def options(self):
        return ["--low-range" if self.on else "--high-range"]

    def __repr__(self):
        return f"LowRange({self.on})"


class Compare:
    """A comparison with a setup file, `text` written as `name`."""

    def __init__(self, name, text):
        self.name, self.text, self.path = name, text, None

    def options(self):
        return ["--compare", self.path]

    def __repr__(self):
        return f"Compare({self.name})"


class Session:
    """`start` is "", "test1" or "test2": the page's address ends in #test1 as the command
    starts with --test1."""

    def __init__(self, name, steps, start=""):
        self.name, self.steps, self.start = name, steps, start

    def options(self):
        options = ["--" + self.start] if self.start else []
        for step in self.steps:
            options += step.options()
        return options

    def __repr__(self):
        return f"{self.name}: #{self.start} {self.steps}"


def run_command(report, options):
    """The command's stdout (bytes), stderr (text) and exit status for `options`."""
    done = subprocess.run([report] + options, capture_output=True, timeout=60)
    return done.stdout, done.stderr.decode(errors="replace"), done.returncode


def gear_sets(report):
    """Every built-in gear set as --list-gear-sets lists it, in the catalogue's order."""
    out, _, status = run_command(report, ["--list-gear-sets", "--format", "json"])
    assert status == 0
    return [entry for entry in json.loads(out) if entry.get("handler")]


def typed_keys(rng, text, kind):
    """`text` as keys, now and then with a key the field refuses among them."""
    keys = ""
    for c in text:
        if rng.random() < 0.04:
            keys += rng.choice("aZ x." if kind == "int" else "aZ x")
        keys += c
    if kind == "float" and "." in text and rng.random() < 0.1:
        keys += "."
    return keys


def random_session(rng, index, sets):
    """A session of random inputs: gears and final drive, RPM, the tyre one of its three
    ways, unit switches before, between and after, now and then a gear set, a tyre pasted,
    tooth counts, more gears and the low range; a few leave out what Calculate needs."""
    steps = []

    def ratio(low, high):
        return f"{rng.uniform(low, high):.{rng.choice([1, 2, 3, 3, 4])}f}"

    def typed(field, text):
        steps.append(Type(field, typed_keys(rng, text, FIELDS[field][1])))

    start = rng.choice(["", "", "", "", "test1", "test2"])
    if rng.random() < 0.15:
        steps.append(Units(False))
    if rng.random() < 0.2:
        steps.append(Teeth("FinalEdit", rng.randint(30, 45), rng.randint(8, 12)))
    elif start == "" or rng.random() < 0.5:
        typed("FinalEdit", ratio(2.4, 5.6))
    if start == "" or rng.random() < 0.5:
        typed("RevEdit", str(rng.randint(2500, 12500)))
    if rng.random() < 0.4:
        typed("MaxEdit", str(rng.randint(2000, 9500)))
    tyre = rng.random()
    if tyre < 0.15:
        steps.append(PasteTyre(rng.choice(["175/65R14", "P215/75R15", "225/45ZR17 91W",
                                           "LT265/75R16", "195/70R15C", "31x10.50R15LT"])))
    elif tyre < 0.55:
        for field, values in (("TSWidthEdit", [155, 165, 175, 185, 195, 205, 225, 245, 285]),
                              ("TSAspectEdit", [35, 40, 45, 50, 55, 60, 65, 70, 75]),
                              ("TSDiamEdit", [13, 14, 15, 16, 17, 18, 19])):
            typed(field, str(rng.choice(values)))
    elif tyre < 0.75:
        typed("TDiamEdit", ratio(480, 820) if rng.random() < 0.7 else ratio(19, 32))
    elif tyre < 0.9:
        typed("TCircEdit", ratio(1500, 2600) if rng.random() < 0.7 else ratio(60, 100))
    if rng.random() < 0.12:
        steps.append(Units(rng.random() < 0.5))
    if rng.random() < 0.15:
        steps.append(GearSet(rng.choice(sets)["handler"]))
    if start == "" or rng.random() < 0.4:
        count = rng.choice([1, 3, 4, 5, 5, 6, 6, 7, 8, 10])
        if count > 6:
            steps.append(GearRows(count))
        gears = sorted((rng.uniform(0.55, 4.8) for _ in range(count)), reverse=True)
        for n, gear in enumerate(gears, 1):
            if rng.random() < 0.05:
                continue
            typed(f"GearEdit{n}", f"{gear:.{rng.choice([2, 3, 3])}f}")
    if rng.random() < 0.08:
        steps.append(Teeth("GearEdit1", rng.randint(30, 45), rng.randint(9, 14)))
    if rng.random() < 0.08:
        typed("LowRangeEdit", ratio(1.9, 4.1))
        steps.append(LowRange(rng.random() < 0.7))
    if rng.random() < 0.1:
        steps.append(Units(rng.random() < 0.5))
    return Session(f"random {index}", steps, start)


def random_sessions(count, seed, sets):
    rng = random.Random(seed)
    return [random_session(rng, i, sets) for i in range(count)]
