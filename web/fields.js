// The numeric fields: each key, paste and edit goes to the core, which keeps the text, and
// the input shows what the core holds. Enter and the arrow keys move the focus as in the
// window; leaving a field for another control runs its handler.
"use strict";

const Fields = (() => {
  let render = () => {};

  function fieldOf(input) {
    return Number(input.dataset.field);
  }

  // The window beeps at a refused key; the page flashes the field.
  function refuse(input) {
    input.classList.remove("refused");
    void input.offsetWidth;
    input.classList.add("refused");
    setTimeout(() => input.classList.remove("refused"), 250);
  }

  function placeCaret(input, key) {
    if (document.activeElement !== input) return;
    const end = key.selectionStart + key.selectionLength;
    if (key.selectionLength > 0) {
      const backward = key.position === key.selectionStart;
      input.setSelectionRange(key.selectionStart, end, backward ? "backward" : "forward");
    } else {
      input.setSelectionRange(key.position, key.position);
    }
  }

  // What a key or a paste did: the page shows the core's state, the caret where it put it.
  function settle(input, accepted) {
    const state = render();
    if (!accepted) {
      refuse(input);
      return;
    }
    placeCaret(input, state.key);
  }

  function typeKeys(input, text) {
    for (const key of text) {
      const code = key.codePointAt(0);
      const accepted = code < 0x80 && Core.typeKey(fieldOf(input), key, input);
      settle(input, accepted);
      if (!accepted) return;
    }
  }

  function paste(input, text) {
    if (input.readOnly) return;
    settle(input, Core.insert(fieldOf(input), text, input));
  }

  // The controls a key moves the focus through, in the page's order.
  function focusable() {
    return [...document.querySelectorAll("input, select, button, textarea, [tabindex]")].filter(
      (el) => el.tabIndex >= 0 && !el.disabled && !el.hidden && el.type !== "hidden" &&
        el.getClientRects().length > 0 && !el.closest("dialog"));
  }

  function moveFocus(from, forward) {
    const all = focusable();
    const at = all.indexOf(from);
    const next = all[(at + (forward ? 1 : -1) + all.length) % all.length];
    if (next) next.focus();
  }

  function attach(input, field) {
    input.dataset.field = String(field);
    input.autocomplete = "off";
    input.spellcheck = false;
    input.setAttribute("autocapitalize", "off");
    input.addEventListener("beforeinput", (event) => {
      switch (event.inputType) {
        case "insertText":
          event.preventDefault();
          if (!input.readOnly && event.data) typeKeys(input, event.data);
          return;
        case "insertLineBreak":
        case "insertParagraph":
          event.preventDefault();
          return;
        case "insertFromPaste":
        case "insertFromDrop":
          // The paste and drop events below have handed the text to the core already.
          event.preventDefault();
          return;
        case "insertFromYank":
        case "insertReplacementText":
          event.preventDefault();
          paste(input, event.dataTransfer ? event.dataTransfer.getData("text/plain")
                                          : event.data ?? "");
          return;
        default:
          // Deletions, cut, undo, composition: the browser edits, the core then judges.
          return;
      }
    });
    input.addEventListener("paste", (event) => {
      event.preventDefault();
      paste(input, event.clipboardData ? event.clipboardData.getData("text/plain") : "");
    });
    input.addEventListener("drop", (event) => {
      event.preventDefault();
      if (input.readOnly || !event.dataTransfer) return;
      input.focus();
      paste(input, event.dataTransfer.getData("text/plain"));
    });
    input.addEventListener("input", () => {
      const before = input.value;
      const [start, end] = [input.selectionStart, input.selectionEnd];
      const accepted = Core.edit(fieldOf(input), before);
      const state = render();
      if (!accepted) {
        refuse(input);
        return;
      }
      if (input.value === before) input.setSelectionRange(start, end);
      else placeCaret(input, state.key);
    });
    input.addEventListener("keydown", (event) => {
      const plain = !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey;
      if (plain && (event.key === "Enter" || event.key === "ArrowDown" || event.key === "ArrowUp")) {
        event.preventDefault();
        moveFocus(input, event.key !== "ArrowUp");
      } else if (event.ctrlKey && !event.altKey && !event.metaKey &&
                 event.key.toLowerCase() === "n") {
        // Ctrl+N empties the field where the browser lets the page have the key.
        event.preventDefault();
        if (!input.readOnly) {
          Core.clear(fieldOf(input));
          render();
        }
      }
    });
    // Focus lost because the browser's window was left is no leaving: it comes back.
    input.addEventListener("focusout", (event) => {
      if (!event.relatedTarget && !document.hasFocus()) return;
      Core.leave(fieldOf(input));
      render();
    });
  }

  return {
    // `renderer` shows the core's state and returns it.
    init(renderer) {
      render = renderer;
    },
    attach,
  };
})();
