#!/usr/bin/env python3
"""The page's figures in headless Chromium (Debian's, through Selenium), opened from file://:
the time from opening the page to its first report (the core compiled and started, the
-test1 inputs loaded, Calculate pressed and the report shown) against a blank page's load in
the same run, taking turns; one Calculate of the -test1 inputs in the page's core; and Best
Final Drive's search of every gear set for 100 km/h with a car, as Search runs it in slices,
against the same search in the core without them. Medians.

    bench/page_timer.py build-web/ratiokit.html [RUNS]"""

import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))

import browser  # noqa: E402

# Run before the page's own scripts: the moment the page says it is ready, Calculate is
# pressed and the time after it noted, from the start of the navigation.
FIRST_REPORT = """
addEventListener("load", () => { window.loaded = performance.now(); });
new MutationObserver((changes, observer) => {
  if (!document.documentElement || document.documentElement.dataset.ready !== "true") return;
  observer.disconnect();
  document.getElementById("CalcBtn").click();
  window.firstReport = performance.now();
  window.reportLines = document.getElementById("Results").textContent.split("\\n").length - 1;
}).observe(document, {attributes: true, attributeFilter: ["data-ready"], subtree: true});
"""

CALCULATE = """
const perSample = arguments[0];
for (let i = 0; i < perSample; ++i) Core.calculate();
const samples = [];
for (let s = 0; s < 21; ++s) {
  const start = performance.now();
  for (let i = 0; i < perSample; ++i) Core.calculate();
  samples.push((performance.now() - start) / perSample);
}
samples.sort((a, b) => a - b);
return samples;
"""

# A car and an engine, then the search of every gear set for 100 km/h over the whole range:
# once as the Search button runs it (slices, the page drawn between them), once in one go.
SEARCH = """
const done = arguments[arguments.length - 1];
const $ = (id) => document.getElementById(id);
["1180", "0.32", "1.95"].forEach((text, field) => Core.leaveCarField(field, text));
Core.pasteCurve("1500\\t105\\n3000\\t128\\n4500\\t141\\n6000\\t133\\n7000\\t118\\n");
$("CalcBtn").click();
$("GearSetsBox").checked = true;
const sliced = [], whole = [];
const choice = {goal: 0, cruiseSpeed: "", cruiseRpm: "", low: "2.000", high: "6.500", gearSets: true};
function next() {
  if (sliced.length === arguments[0]) {
    done({sliced, whole});
    return;
  }
  const start = performance.now();
  Core.startSearch(choice);
  while (!Core.searchStep(1000)) {}
  whole.push(performance.now() - start);
  const clicked = performance.now();
  $("SearchButton").click();
  const poll = () => {
    if (!$("CancelButton").disabled) return setTimeout(poll, 1);
    sliced.push(performance.now() - clicked);
    next(ROUNDS);
  };
  setTimeout(poll, 1);
}
next(ROUNDS);
"""


def main():
    page = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web/ratiokit.html")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    blank = os.path.join(tempfile.mkdtemp(prefix="ratiokit-blank-"), "blank.html")
    with open(blank, "w") as f:
        f.write("<!doctype html><title>blank</title>")
    with browser.Chromium() as chromium:
        d = chromium.driver
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_REPORT})
        blank_ms, report_ms = [], []
        for _ in range(runs):
            chromium.forget_stored_inputs()
            d.get("file://" + blank)
            chromium.wait_for("window.loaded !== undefined")
            blank_ms.append(chromium.run("return window.loaded"))
            chromium.forget_stored_inputs()
            d.get("file://" + page + "#test1")
            chromium.wait_for("window.firstReport !== undefined")
            if chromium.run("return window.reportLines") != 41:
                raise SystemExit("the first report is not the -test1 report")
            report_ms.append(chromium.run("return window.firstReport"))
        samples = chromium.run(CALCULATE, 200)
        d.set_script_timeout(600)
        searches = d.execute_async_script(SEARCH.replace("ROUNDS", "5"))
    print(f"Page: {os.path.getsize(page)} bytes")
    print(f"Blank page loaded:       {statistics.median(blank_ms):7.1f} ms (median of {runs}; "
          f"{min(blank_ms):.1f} to {max(blank_ms):.1f})")
    print(f"Page to its first report: {statistics.median(report_ms):7.1f} ms (median of {runs}; "
          f"{min(report_ms):.1f} to {max(report_ms):.1f})")
    print(f"Calculate -test1 in the page: {samples[10] * 1000:.1f} us "
          f"(median of 21 samples of 200; {samples[0] * 1000:.1f} to {samples[-1] * 1000:.1f})")
    for name, key in (("in slices, as Search runs it", "sliced"), ("in one go", "whole")):
        times = searches[key]
        print(f"Every gear set for 100 km/h {name}: {statistics.median(times):.0f} ms "
              f"(median of {len(times)}; {min(times):.0f} to {max(times):.0f})")


if __name__ == "__main__":
    main()
