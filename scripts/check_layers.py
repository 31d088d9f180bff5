#!/usr/bin/env python3
"""Rejects an #include that points the wrong way through the layers of layers.txt."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = [line for line in (ROOT / "layers.txt").read_text().splitlines() if line[:1].islower()]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
WIDGET_HEADER = r"Q(Application|\w*(Widget|Dialog|Button|Label|Menu|Edit|Box|Bar|Layout))"
ENGINE_SEEN_BY_APP = "engine/api/"
NO_WIDGETS = ("app/model", "app/editing")


def layer_of(path):
    return next((layer for layer in LAYERS if path.startswith(layer + "/")), None)


def fault(layer, delimiter, header):
    """What is wrong with a file of `layer` including `header`, or None."""
    if delimiter == "<":
        if layer in NO_WIDGETS and re.match(WIDGET_HEADER, header):
            return f"{layer} has no widgets"
        is_qt = re.match(r"Q[A-Zt]", header)
        return "only the application uses Qt" if is_qt and not layer.startswith("app/") else None
    target = layer_of(header)
    if target is None:
        return "not a header of any layer" if (ROOT / header).exists() or header.startswith("..") else None
    if LAYERS.index(target) > LAYERS.index(layer):
        return f"{layer} may not depend on {target}"
    if layer.startswith("app/") and target.startswith(("engine/", "renderer")):
        if not header.startswith(ENGINE_SEEN_BY_APP) or "/internal/" in header:
            return "the application sees only the engine's public interface"
    return None


def main():
    faults = [
        f"{source.relative_to(ROOT)}: includes {header}: {why}"
        for layer in LAYERS
        for source in sorted((ROOT / layer).rglob("*"))
        if source.suffix in (".h", ".cpp")
        for delimiter, header in INCLUDE.findall(source.read_text(encoding="utf-8"))
        if (why := fault(layer, delimiter, header))
    ]
    sys.exit("\n".join(faults) or 0)


if __name__ == "__main__":
    main()
