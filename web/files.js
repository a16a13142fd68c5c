// What the page keeps and hands over: downloads, files the user picks, links that carry a
// setup after their #, the inputs kept in the browser's storage, the clipboard. Nothing
// leaves the user's computer.
"use strict";

const Files = (() => {
  const kStoreKey = "RatioKit.ini";
  const kSetupMark = "setup=";

  function download(bytes, fileName, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function bytesOf(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  // Base64 with the letters a link keeps as they are, and no padding.
  function toLinkText(bytes) {
    let binary = "";
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromLinkText(text) {
    const base64 = text.replace(/-/g, "+").replace(/_/g, "/");
    const binary = atob(base64 + "=".repeat((4 - (base64.length % 4)) % 4));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  return {
    download,
    bytesOf,

    // The page's address with the setup after its #.
    linkFor(setupBytes) {
      const base = location.href.split("#")[0];
      return base + "#" + kSetupMark + toLinkText(setupBytes);
    },
    // The setup a link or a fragment carries; null when it carries none or is damaged.
    setupIn(linkOrFragment) {
      const at = linkOrFragment.indexOf("#" + kSetupMark);
      const text = at >= 0 ? linkOrFragment.slice(at + 1 + kSetupMark.length)
        : linkOrFragment.startsWith(kSetupMark) ? linkOrFragment.slice(kSetupMark.length) : null;
      if (text === null || !/^[A-Za-z0-9_-]*$/.test(text)) return null;
      try {
        return fromLinkText(text);
      } catch {
        return null;
      }
    },

    // The inputs as RatioKit.ini holds them; empty when the browser keeps none or may not.
    stored() {
      try {
        return localStorage.getItem(kStoreKey) ?? "";
      } catch {
        return "";
      }
    },
    store(text) {
      try {
        localStorage.setItem(kStoreKey, text);
      } catch {
        // Storage off or full: the inputs are not kept, as with a read-only RatioKit.ini.
      }
    },

    async copy(text) {
      try {
        await navigator.clipboard.writeText(text);
        return true;
      } catch {
        const area = document.createElement("textarea");
        area.value = text;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.append(area);
        area.select();
        const copied = document.execCommand("copy");
        area.remove();
        return copied;
      }
    },
  };
})();
