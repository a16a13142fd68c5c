// The core: RatioKit's form logic as WebAssembly, behind plain functions. Texts go in
// through the module's four input slots and come back through its output buffer; every
// rule, number and message is the core's.
"use strict";

const Core = (() => {
  let module = null;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  function bytesOf(text) {
    return typeof text === "string" ? encoder.encode(text) : text;
  }

  // Puts `text` (a string, or the bytes of a file) into input slot `slot`.
  function put(slot, text) {
    const bytes = bytesOf(text);
    const at = module._rk_input(slot, bytes.length);
    module.HEAPU8.set(bytes, at);
  }

  function outputBytes(size) {
    const at = module._rk_output();
    return module.HEAPU8.slice(at, at + size);
  }

  function outputText(size) {
    return decoder.decode(outputBytes(size));
  }

  function caret(input) {
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    const position = input.selectionDirection === "backward" ? start : end;
    return [position, start, end - start];
  }

  return {
    // Compiles the module from the bytes the page carries; nothing is fetched.
    async load(wasmBase64) {
      const binary = atob(wasmBase64);
      const wasm = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) wasm[i] = binary.charCodeAt(i);
      module = await RatioKitCore({ wasmBinary: wasm, print: () => {}, printErr: () => {} });
    },

    startUp(testSet, stored) {
      put(0, stored);
      module._rk_start(testSet);
    },
    typeKey(field, key, input) {
      return module._rk_type_key(field, key.charCodeAt(0), ...caret(input)) !== 0;
    },
    insert(field, text, input) {
      put(0, text);
      return module._rk_insert(field, ...caret(input)) !== 0;
    },
    edit(field, text) {
      put(0, text);
      return module._rk_edit(field) !== 0;
    },
    clear(field) { module._rk_clear(field); },
    leave(field) { module._rk_leave(field); },
    pickUnit(item) { module._rk_pick_unit(item); },
    pickGearSet(row) { module._rk_pick_gear_set(row); },
    setGearRows(rows) { return module._rk_set_gear_rows(rows); },
    pickLowRange(on) { module._rk_pick_low_range(on ? 1 : 0); },
    enterTeeth(field, driven, driving) {
      return module._rk_enter_teeth(field, driven, driving) !== 0;
    },
    teethRatio(driven, driving) { return outputText(module._rk_teeth_ratio(driven, driving)); },
    calculate() { module._rk_calculate(); },

    openSetup(name, bytes) {
      put(0, name);
      put(1, bytes);
      return module._rk_open_setup() !== 0;
    },
    saveSetup(fileName) {
      put(0, fileName);
      return outputBytes(module._rk_save_setup());
    },
    sharedSetup() { return outputBytes(module._rk_shared_setup()); },
    compareWith(name, bytes) {
      put(0, name);
      put(1, bytes);
      return module._rk_compare_with() !== 0;
    },
    holdForComparison(name) {
      put(0, name);
      return module._rk_hold_for_comparison() !== 0;
    },
    clearComparison() { module._rk_clear_comparison(); },
    storedSettings(previous) {
      put(0, previous);
      return outputText(module._rk_stored_settings());
    },

    leaveCarField(field, text) {
      put(0, text);
      module._rk_leave_car_field(field);
    },
    setShiftAtLimit(on) { module._rk_shift_at_limit(on ? 1 : 0); },
    setCurveKind(torque) { module._rk_curve_kind(torque ? 1 : 0); },
    pasteCurve(block) {
      put(0, block);
      module._rk_paste_curve();
    },
    importCurve(bytes) {
      put(0, bytes);
      return outputText(module._rk_import_curve());
    },
    performanceChart(width, height, dark) {
      return outputText(module._rk_performance_chart(width, height, dark ? 1 : 0));
    },
    // `choice`: the goal's row, the cruise's speed and RPM, the range, the gear sets or not.
    startSearch(choice) {
      [choice.cruiseSpeed, choice.cruiseRpm, choice.low, choice.high].forEach((text, slot) =>
        put(slot, text));
      return module._rk_start_search(choice.goal, choice.gearSets ? 1 : 0) !== 0;
    },
    searchStep(sets) { return module._rk_search_step(sets) !== 0; },
    searchProgress() { return module._rk_search_progress() / 1000; },
    cancelSearch() { module._rk_cancel_search(); },
    useSearchRow(row) { module._rk_use_search_row(row); },
    showVariants(what, values) {
      put(0, values.join("\n"));
      module._rk_show_variants(what);
    },

    reportFile() { return outputBytes(module._rk_report_file()); },
    reportText() { return outputText(module._rk_report_text()); },
    gearChart(width, height, dark) {
      return outputText(module._rk_gear_chart(width, height, dark ? 1 : 0));
    },
    ratioChart(width, height, dark) {
      return outputText(module._rk_ratio_chart(width, height, dark ? 1 : 0));
    },
    state() { return JSON.parse(outputText(module._rk_state())); },
    searchGearSets(typed) {
      put(0, typed);
      return JSON.parse(outputText(module._rk_search_gear_sets()));
    },
  };
})();
