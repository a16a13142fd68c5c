// The page: it starts the core, hands it every action of its controls and shows the state
// the core gives back. It keeps no rule of its own.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  // A slice of a search: about a frame's worth of gear sets, so that typing and scrolling
  // stay smooth between slices (one set takes some 25 ms in the page: a slice is one set).
  const kSearchSliceMs = 16;
  const kVariants = 6;  // the values Variants puts side by side
  const kOrdinals = ["1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"];
  const darkScheme = matchMedia("(prefers-color-scheme: dark)");

  let state = null;
  const fieldIndex = new Map();  // element id -> the core's field number
  let shownCharts = "";
  let lastRatioField = "FinalEdit";
  const messages = [];
  let focusAfterBoxes = null;

  // One row per gear, as many as the form can have; the rows past the form's are hidden.
  function makeGearRows() {
    const box = $("GearRowsBox");
    kOrdinals.forEach((ordinal, i) => {
      const n = i + 1;
      const row = document.createElement("div");
      row.className = "gear-row";
      row.id = "GearRow" + n;
      const label = document.createElement("label");
      label.htmlFor = "GearEdit" + n;
      label.textContent = ordinal + ":";
      const gear = document.createElement("input");
      gear.id = "GearEdit" + n;
      gear.className = "numeric";
      if (n <= 9) gear.accessKey = String(n);
      if (n === 10) gear.accessKey = "0";
      const overall = document.createElement("input");
      overall.id = "CRatio" + n;
      overall.className = "numeric";
      overall.readOnly = true;
      overall.tabIndex = -1;
      overall.setAttribute("aria-label", ordinal + " overall ratio");
      row.append(label, gear, overall);
      box.append(row);
    });
  }

  function chartWidth(box) {
    return Math.max(200, Math.round(box.clientWidth || 600));
  }

  // The car's fields, as many as the core has, each labelled with its name and unit.
  function makeCarFields() {
    const box = $("CarFields");
    state.car.fields.forEach((field, i) => {
      const label = document.createElement("label");
      label.htmlFor = "CarField" + i;
      label.textContent = field.name + ":";
      const input = document.createElement("input");
      input.id = "CarField" + i;
      input.autocomplete = "off";
      input.spellcheck = false;
      input.setAttribute("aria-describedby", "CarUnit" + i + " CarRefusal" + i);
      input.addEventListener("change", () => act(() => Core.leaveCarField(i, input.value)));
      const unit = document.createElement("span");
      unit.id = "CarUnit" + i;
      unit.className = "unit";
      const refusal = document.createElement("p");
      refusal.id = "CarRefusal" + i;
      refusal.className = "refusal";
      refusal.setAttribute("role", "status");
      box.append(label, input, unit, refusal);
    });
  }

  function showCar() {
    const car = state.car;
    car.fields.forEach((field, i) => {
      const input = $("CarField" + i);
      if (document.activeElement !== input && input.value !== field.text) input.value = field.text;
      input.placeholder = field.default;
      input.title = field.default ? "Left empty: " + field.default : "";
      $("CarUnit" + i).textContent = field.unit;
      $("CarRefusal" + i).textContent = field.refusal;
      input.setAttribute("aria-invalid", String(field.refusal !== ""));
    });
    $("ShiftAtLimitBox").checked = car.shiftAtLimit;
    $("TorqueItem").checked = car.torque;
    $("PowerItem").checked = !car.torque;
    $("CurveValueName").textContent = car.torque ? "torque" : "power";
    $("CurveUnit").textContent = car.valueUnit;
    const table = $("CurveTable");
    if (document.activeElement !== table && table.value !== car.curve) table.value = car.curve;
    $("CurveRefusal").textContent = car.curveRefusal;
    const performance = $("Performance");
    if (performance.textContent !== state.performance) performance.textContent = state.performance;
  }

  // The charts are drawn for the room they have, in the scheme the page shows.
  function drawCharts(force) {
    const dark = darkScheme.matches;
    const bars = $("RatioChart");
    const chart = $("GearChart");
    const barsWidth = chartWidth(bars);
    const chartWide = chartWidth(chart);
    const chartHigh = Math.round(Math.min(Math.max(chartWide * 0.62, 240), 560));
    const performance = $("PerformanceChart");
    // Without the car's figures the charts would only say what is missing.
    performance.hidden = state.performance === "";
    const performanceWide = chartWidth(performance);
    const key = [state.results, state.comparison, JSON.stringify(state.bars), state.performance,
      barsWidth, chartWide, performanceWide, dark].join("\u0000");
    if (!force && key === shownCharts) return;
    shownCharts = key;
    bars.innerHTML = Core.ratioChart(barsWidth, Math.round(Math.min(barsWidth * 0.8, 300)), dark);
    chart.innerHTML = Core.gearChart(chartWide, chartHigh, dark);
    performance.innerHTML = performance.hidden ? "" : Core.performanceChart(performanceWide,
      Math.round(Math.min(Math.max(performanceWide * 1.1, 420), 900)), dark);
    bars.setAttribute("aria-label", state.bars.length === 0
      ? "Bar chart of the gear ratios; no bars until Calculate"
      : "Bar chart of the gear ratios: " +
        state.bars.map((bar) => bar.label + " " + bar.value).join(", "));
  }

  function takeFocusAfterBoxes() {
    if (!focusAfterBoxes) return;
    const input = $(focusAfterBoxes);
    focusAfterBoxes = null;
    if (input && !input.closest("[hidden]")) input.focus();
  }

  function showNextMessage() {
    const box = $("MessageBox");
    if (box.open || messages.length === 0) return;
    const message = messages.shift();
    box.className = message.warning ? "warning" : "error";
    $("MessageTitle").textContent = message.warning ? "Warning" : "RatioKit";
    $("MessageText").textContent = message.text;
    box.showModal();
  }

  // Shows what the core holds and returns it.
  function render() {
    state = Core.state();
    for (const field of state.fields) {
      const input = $(field.id);
      if (!input) continue;
      if (input.value !== field.text) input.value = field.text;
      if (input.title !== field.hint) input.title = field.hint;
    }
    for (let n = 1; n <= kOrdinals.length; ++n) $("GearRow" + n).hidden = n > state.gearRows;
    $("GearRows").value = String(state.gearRows);
    $("Metric").checked = state.metric;
    $("Imperial").checked = !state.metric;
    $("LowRangeCheck").checked = state.lowRange;
    $("Caption").textContent = state.caption;
    $("GearSetName").textContent = state.gearSet;
    const results = $("Results");
    if (results.textContent !== state.results) {
      results.textContent = state.results;
      results.scrollTop = 0;
      results.scrollLeft = 0;
    }
    $("Comparison").textContent = state.comparison;
    $("ComparisonBox").hidden = !state.compared;
    for (const id of ["SaveBtn", "PrnBtn", "CopyBtn"]) $(id).disabled = !state.saveEnabled;
    $("HoldBtn").disabled = !state.reportShown;
    showCar();
    showSearch();
    showVariants();
    drawCharts(false);
    messages.push(...state.messages);
    // A refused Calculate names the field to fill in: it takes the focus once the box is read.
    if (state.focus) focusAfterBoxes = state.focus;
    showNextMessage();
    if (!$("MessageBox").open) takeFocusAfterBoxes();
    return state;
  }

  function act(action) {
    action();
    return render();
  }

  function openFilePicker(input) {
    input.value = "";
    input.click();
  }

  function heldName() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return "Held " + two(now.getHours()) + ":" + two(now.getMinutes()) + ":" + two(now.getSeconds());
  }

  function setUpDialogs() {
    $("MessageBox").addEventListener("close", () => setTimeout(() => {
      showNextMessage();
      if (!$("MessageBox").open) takeFocusAfterBoxes();
    }));

    $("TeethBtn").addEventListener("click", () => {
      const target = state.fields.find((f) => f.id === lastRatioField);
      const label = document.querySelector(`label[for="${lastRatioField}"]`);
      $("TeethTitle").textContent = "Teeth: " + (label ? label.textContent.replace(/:$/, "") : "");
      const [driven, driving] = target && target.teeth ? target.teeth : [1, 1];
      $("DrivenTeeth").value = driven;
      $("DrivingTeeth").value = driving;
      showTeethRatio();
      $("TeethDialog").showModal();
    });
    const showTeethRatio = () => {
      $("TeethRatio").textContent =
        Core.teethRatio(Number($("DrivenTeeth").value), Number($("DrivingTeeth").value));
    };
    $("DrivenTeeth").addEventListener("input", showTeethRatio);
    $("DrivingTeeth").addEventListener("input", showTeethRatio);
    $("TeethDialog").addEventListener("close", () => {
      if ($("TeethDialog").returnValue !== "ok") return;
      const entered = Core.enterTeeth(fieldIndex.get(lastRatioField),
        Number($("DrivenTeeth").value), Number($("DrivingTeeth").value));
      render();
      if (entered) $(lastRatioField).focus();
    });

    $("SaveSetupBtn").addEventListener("click", () => {
      const name = state.setupName === "Current setup" ? "Setup" : state.setupName;
      $("SetupFileName").value = name + ".ini";
      $("SaveSetupDialog").showModal();
    });
    $("SaveSetupDialog").addEventListener("close", () => {
      if ($("SaveSetupDialog").returnValue !== "ok") return;
      let fileName = $("SetupFileName").value.trim().replace(/[\\/:*?"<>|]/g, "_") || "Setup";
      if (!/\.ini$/i.test(fileName)) fileName += ".ini";
      Files.download(Core.saveSetup(fileName), fileName, "text/plain");
      render();
    });

    $("OpenSetupBtn").addEventListener("click", () => openFilePicker($("OpenSetupFile")));
    $("OpenSetupFile").addEventListener("change", async () => {
      const file = $("OpenSetupFile").files[0];
      if (!file) return;
      const bytes = await Files.bytesOf(file);
      act(() => Core.openSetup(file.name, bytes));
    });

    $("ShareBtn").addEventListener("click", () => {
      $("ShareLink").value = Files.linkFor(Core.sharedSetup());
      $("ShareDialog").showModal();
      $("ShareLink").select();
    });
    $("CopyLinkBtn").addEventListener("click", () => Files.copy($("ShareLink").value));

    $("CompareBtn").addEventListener("click", () => {
      $("CompareLink").value = "";
      $("CompareDialog").showModal();
    });
    $("CompareFileBtn").addEventListener("click", () => {
      $("CompareDialog").close();
      openFilePicker($("CompareFile"));
    });
    $("CompareFile").addEventListener("change", async () => {
      const file = $("CompareFile").files[0];
      if (!file) return;
      const bytes = await Files.bytesOf(file);
      act(() => Core.compareWith(file.name, bytes));
    });
    $("CompareLinkBtn").addEventListener("click", () => {
      const bytes = Files.setupIn($("CompareLink").value.trim());
      $("CompareDialog").close();
      if (!bytes) {
        messages.push({ warning: false, text: "That link carries no RatioKit setup." });
        showNextMessage();
        return;
      }
      act(() => Core.compareWith("Shared link", bytes));
    });
    $("HoldBtn").addEventListener("click", () => {
      $("CompareDialog").close();
      act(() => Core.holdForComparison(heldName()));
    });
    $("ClearComparisonBtn").addEventListener("click", () => act(() => Core.clearComparison()));
  }

  function setUpReport() {
    $("CalcBtn").addEventListener("click", () => act(() => Core.calculate()));
    $("SaveBtn").addEventListener("click", () => {
      Files.download(Core.reportFile(), "RatioKit.txt", "text/plain");
    });
    $("CopyBtn").addEventListener("click", () => Files.copy(Core.reportText()));
    $("PrnBtn").addEventListener("click", () => {
      $("PrintReport").textContent = Core.reportText();
      $("PrintChart").innerHTML = Core.gearChart(960, 580, false);
      window.print();
    });
  }

  function setUpGearSets() {
    const search = $("GearSetSearch");
    const list = $("GearSetList");
    let found = [];
    let selected = -1;
    const close = () => {
      list.hidden = true;
      search.setAttribute("aria-expanded", "false");
      search.removeAttribute("aria-activedescendant");
      selected = -1;
    };
    const select = (at) => {
      selected = at;
      [...list.children].forEach((item, i) => item.setAttribute("aria-selected", String(i === at)));
      if (at >= 0) {
        search.setAttribute("aria-activedescendant", list.children[at].id);
        list.children[at].scrollIntoView({ block: "nearest" });
      }
    };
    const pick = (at) => {
      const entry = found[at];
      if (!entry) return;
      act(() => Core.pickGearSet(entry.row));
      search.value = "";
      close();
    };
    search.addEventListener("input", () => {
      found = Core.searchGearSets(search.value);
      list.replaceChildren(...found.map((entry, i) => {
        const item = document.createElement("li");
        item.id = "GearSet" + entry.row;
        item.setAttribute("role", "option");
        item.dataset.row = String(entry.row);
        item.textContent = entry.name;
        const detail = document.createElement("small");
        detail.textContent = entry.path + " \u2014 " + entry.ratios.join(" ");
        item.append(detail);
        item.addEventListener("mousedown", (event) => event.preventDefault());
        item.addEventListener("click", () => pick(i));
        return item;
      }));
      list.hidden = found.length === 0;
      search.setAttribute("aria-expanded", String(found.length > 0));
      select(found.length > 0 ? 0 : -1);
    });
    search.addEventListener("keydown", (event) => {
      if (list.hidden) return;
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : -1;
        select(Math.min(Math.max(selected + step, 0), found.length - 1));
      } else if (event.key === "Enter") {
        event.preventDefault();
        pick(selected);
      } else if (event.key === "Escape") {
        event.preventDefault();
        close();
      }
    });
    search.addEventListener("blur", close);
  }

  function setUpCar() {
    makeCarFields();
    $("ShiftAtLimitBox").addEventListener("change", () =>
      act(() => Core.setShiftAtLimit($("ShiftAtLimitBox").checked)));
    for (const id of ["TorqueItem", "PowerItem"]) {
      $(id).addEventListener("change", () => act(() => Core.setCurveKind(id === "TorqueItem")));
    }
    $("CurveTable").addEventListener("change", () => act(() => Core.pasteCurve($("CurveTable").value)));
    $("ImportCurveBtn").addEventListener("click", () => openFilePicker($("CurveFile")));
    $("CurveFile").addEventListener("change", async () => {
      const file = $("CurveFile").files[0];
      if (!file) return;
      const bytes = await Files.bytesOf(file);
      let reason = "";
      act(() => { reason = Core.importCurve(bytes); });
      if (reason) {
        messages.push({ warning: false, text: "Unable to import " + file.name + ": " + reason + "." });
        showNextMessage();
      }
    });
    setUpSearch();
    setUpVariants();
  }

  function showVariants() {
    const variants = state.variants;
    $("VariantsStatus").textContent = variants.status;
    const lines = variants.lines ?? "";
    if ($("VariantsTable").textContent !== lines) $("VariantsTable").textContent = lines;
    $("CopyVariantsText").disabled = !variants.lines;
    $("CopyVariantsCsv").disabled = !variants.lines;
  }

  // The six values, each labelled as the window labels them.
  function makeVariantValues() {
    const box = $("VariantValues");
    for (let n = 1; n <= kVariants; ++n) {
      const pair = document.createElement("span");
      pair.className = "variant";
      const label = document.createElement("label");
      label.htmlFor = "VariantValue" + n;
      label.textContent = "Value " + n + ":";
      const input = document.createElement("input");
      input.id = "VariantValue" + n;
      input.autocomplete = "off";
      input.spellcheck = false;
      input.size = 8;
      pair.append(label, input);
      box.append(pair);
    }
  }

  function setUpVariants() {
    makeVariantValues();
    const show = () => act(() => Core.showVariants($("VariedBox").selectedIndex,
      Array.from({ length: kVariants }, (_, i) => $("VariantValue" + (i + 1)).value)));
    $("ShowVariantsBtn").addEventListener("click", show);
    for (let n = 1; n <= kVariants; ++n) {
      $("VariantValue" + n).addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          show();
        }
      });
    }
    $("CopyVariantsText").addEventListener("click", () => Files.copy(state.variants.lines));
    $("CopyVariantsCsv").addEventListener("click", () => Files.copy(state.variants.csv));
  }

  // Best Final Drive: the goals and the search's progress, status and answer, as the core
  // has them.
  function showSearch() {
    const search = state.search;
    const goal = $("GoalBox");
    search.goals.forEach((name, i) => {
      if (!goal.options[i]) goal.add(new Option(name, String(i)));
      else if (goal.options[i].text !== name) goal.options[i].text = name;
    });
    $("CruiseUnit").textContent = search.cruiseUnit;
    const cruise = goal.selectedIndex === search.goals.length - 1;
    $("CruiseSpeedEdit").disabled = !cruise;
    $("CruiseRpmEdit").disabled = !cruise;
    $("SearchButton").disabled = search.running;
    $("CancelButton").disabled = !search.running;
    $("SearchProgress").value = Number(search.progress);
    $("SearchStatus").textContent = search.status;
    const lines = search.lines ?? "";
    if ($("SearchResults").textContent !== lines) {
      $("SearchResults").textContent = lines;
      const rows = $("SearchRowBox");
      rows.replaceChildren(...(search.rows ?? []).map((cells, i) =>
        new Option((i + 1) + ". " + cells.join(", "), String(i))));
    }
    const chosen = !search.running && (search.rows ?? []).length > 0;
    $("SearchRowBox").disabled = !chosen;
    $("UseButton").disabled = !chosen;
  }

  // The page has one thread: the search goes on in slices of about a frame, the page
  // drawn and its events taken between them, until it ends or Cancel stops it.
  function runSearch() {
    const started = Core.startSearch({
      goal: $("GoalBox").selectedIndex,
      cruiseSpeed: $("CruiseSpeedEdit").value,
      cruiseRpm: $("CruiseRpmEdit").value,
      low: $("RangeLowEdit").value,
      high: $("RangeHighEdit").value,
      gearSets: $("GearSetsBox").checked,
    });
    render();
    if (!started) return;
    const slice = () => {
      const until = performance.now() + kSearchSliceMs;
      let done = false;
      while (!done && performance.now() < until) done = Core.searchStep(1);
      if (done) return render();
      // Between slices only the bar moves; the whole page follows the answer.
      $("SearchProgress").value = Core.searchProgress();
      setTimeout(slice, 0);
    };
    setTimeout(slice, 0);
  }

  function setUpSearch() {
    $("SearchButton").addEventListener("click", runSearch);
    $("CancelButton").addEventListener("click", () => act(() => Core.cancelSearch()));
    $("GoalBox").addEventListener("change", showSearch);
    for (const id of ["CruiseSpeedEdit", "CruiseRpmEdit", "RangeLowEdit", "RangeHighEdit"]) {
      $(id).addEventListener("keydown", (event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          if (!state.search.running) runSearch();
        }
      });
    }
    $("UseButton").addEventListener("click", () =>
      act(() => Core.useSearchRow(Number($("SearchRowBox").value))));
    document.addEventListener("keydown", (event) => {
      if (event.key === "Escape" && state.search.running) act(() => Core.cancelSearch());
    });
  }

  function setUpForm() {
    state.fields.forEach((field, i) => {
      fieldIndex.set(field.id, i);
      const input = $(field.id);
      if (!input) return;
      input.readOnly = field.readOnly;
      Fields.attach(input, i);
      if (field.id === "FinalEdit" || field.id.startsWith("GearEdit")) {
        input.addEventListener("focus", () => { lastRatioField = field.id; });
      }
    });
    for (const id of ["Metric", "Imperial"]) {
      $(id).addEventListener("change", () => act(() => Core.pickUnit(Number($(id).value))));
    }
    $("GearRows").addEventListener("change", () =>
      act(() => Core.setGearRows(Number($("GearRows").value))));
    $("LowRangeCheck").addEventListener("change", () =>
      act(() => Core.pickLowRange($("LowRangeCheck").checked)));
  }

  function storeInputs() {
    if (state) Files.store(Core.storedSettings(Files.stored()));
  }

  // #test1 and #test2 start as the window's switches do; a link's setup opens over the
  // stored inputs, and leaves the address so that a reload keeps what is typed after.
  function startUp() {
    const fragment = location.hash.slice(1);
    const testSet = fragment === "test1" ? 1 : fragment === "test2" ? 2 : 0;
    Core.startUp(testSet, Files.stored());
    state = Core.state();
    setUpForm();
    setUpCar();
    render();
    const shared = testSet === 0 ? Files.setupIn(fragment) : null;
    if (shared) {
      act(() => Core.openSetup("Shared link", shared));
      history.replaceState(null, "", location.href.split("#")[0]);
    }
    (state.calcFirst ? $("CalcBtn") : $("FinalEdit")).focus();
  }

  async function main() {
    makeGearRows();
    Fields.init(render);
    setUpDialogs();
    setUpReport();
    setUpGearSets();
    await Core.load(kCoreWasm);
    startUp();
    new ResizeObserver(() => requestAnimationFrame(() => drawCharts(false)))
      .observe(document.querySelector("main"));
    darkScheme.addEventListener("change", () => drawCharts(true));
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") storeInputs();
    });
    window.addEventListener("pagehide", storeInputs);
    window.addEventListener("hashchange", () => {
      const shared = Files.setupIn(location.hash.slice(1));
      if (shared) {
        act(() => Core.openSetup("Shared link", shared));
        history.replaceState(null, "", location.href.split("#")[0]);
      } else if (location.hash === "#test1" || location.hash === "#test2") {
        location.reload();
      }
    });
    document.documentElement.dataset.ready = "true";
  }

  main().catch((fault) => {
    document.documentElement.dataset.ready = "failed";
    $("Results").textContent = "RatioKit could not start in this browser: " + fault;
  });
})();
