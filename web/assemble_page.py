#!/usr/bin/env python3
"""Puts the page together as one self-contained file: the HTML around its style sheet, its
scripts and the core's WebAssembly, with a Content Security Policy that allows no request
and no script or style but these, by their hashes."""

import argparse
import base64
import hashlib
import pathlib


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--core", required=True, help="the core's module script; its .wasm beside it")
    parser.add_argument("--version", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("html", help="the page's HTML with {{CSP}}, {{STYLE}}, {{SCRIPT}}, {{VERSION}}")
    parser.add_argument("css")
    parser.add_argument("scripts", nargs="+", help="the page's scripts, in order")
    args = parser.parse_args()

    core = pathlib.Path(args.core)
    wasm = base64.b64encode(core.with_suffix(".wasm").read_bytes()).decode()
    style = pathlib.Path(args.css).read_text()
    # A closing tag in a script or style would end it early.
    parts = [core.read_text(), 'const kCoreWasm = "' + wasm + '";']
    parts += [pathlib.Path(s).read_text() for s in args.scripts]
    script = "\n".join(parts)
    for name, text in (("style", style), ("script", script)):
        if "</" + name in text.lower():
            raise SystemExit(f"assemble_page: the {name} holds </{name}")

    csp = "; ".join([
        "default-src 'none'",
        f"script-src {sha256(script)} 'wasm-unsafe-eval'",
        f"style-src {sha256(style)}",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = pathlib.Path(args.html).read_text()
    for mark, text in (("{{CSP}}", csp), ("{{VERSION}}", args.version), ("{{STYLE}}", style),
                       ("{{SCRIPT}}", script)):
        if mark not in page:
            raise SystemExit(f"assemble_page: {args.html} has no {mark}")
        page = page.replace(mark, text)
    pathlib.Path(args.output).write_text(page)


if __name__ == "__main__":
    main()
