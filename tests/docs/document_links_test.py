#!/usr/bin/env python3
"""The links and paths of README.md and of the documents under docs/:

- every link, inline ("[text](target)"), by reference ("[text][name]" and
  its "[name]: target" line) or HTML ("<a href>", "<img src>"), names a file
  or folder that exists, and a link into a heading (#anchor) names a heading
  (or an HTML id) of that document; a reference names a definition;
- every path of a code span that starts at a top-level entry of the
  repository (`src/...`, `tools/run`, `CMakeLists.txt`) names one that
  exists, a <placeholder> standing for any name. A path the sources do not
  hold says what it is: a build output lies under `build/` (or `<build>/`),
  the working folder of tools/run under `run/` and the program's own working
  folder under `./`;
- a source file named alone (`area_links.cpp`) is a file of the tree, and
  an include path (`gui/lintrel/lintrel_screens.h`) one under src/ or tests/;
- in docs/layout.md, each folder a section names (`tiles/`, `edits/crops/`)
  is one of that section's folder in src/ or tests/, or of the list item it
  stands under.

    document_links_test.py SOURCE_DIR"""
import glob
import os
import re
import sys

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
CODE_SPAN = re.compile(r"`([^`]+)`")
INLINE_LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
REFERENCE_LINK = re.compile(r"\[[^\]]*\]\[([^\]]*)\]")
DEFINITION = re.compile(r"^ {0,3}\[([^\]]+)\]:\s*(\S+)", re.M)
HTML_LINK = re.compile(r"<(?:a|img)\s[^>]*?\b(?:href|src)\s*=\s*\"([^\"]*)\"", re.I)
HTML_ID = re.compile(r"<[a-z][^>]*?\b(?:id|name)\s*=\s*\"([^\"]*)\"", re.I)
AREA_SECTION = re.compile(r"^###\s+`([a-z_0-9/]+)`\s*$")
LIST_ITEM = re.compile(r"^(\s*)- ")
RELATIVE_FOLDER = re.compile(r"^[a-z_0-9]+(/[a-z_0-9]+)*/$")
SOURCE_FILE = re.compile(r"^[A-Za-z_0-9.-]+\.(h|cpp|py|cmake|proto)$")
INCLUDE_PATH = re.compile(r"^[a-z_0-9]+(/[a-z_0-9]+)*/[a-z_0-9]+\.(h|cpp|proto)$")
SCHEME = re.compile(r"^[a-z][a-z0-9+.-]*:")
# Where the paths that the sources do not hold lie, and what they are.
OUTPUT_ROOTS = {"build": "a build output", "<build>": "a build output", "run": "the working folder of tools/run"}


class Block:
    """Consecutive prose lines of a document, outside its fenced code."""

    def __init__(self, first_line, text):
        self.first_line = first_line
        self.text = text

    def line_of(self, position):
        return self.first_line + self.text.count("\n", 0, position)

    def without_code(self):
        """The text with each code span blanked, its lines kept."""
        return CODE_SPAN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), self.text)


def blocks(path):
    fenced = False
    lines = []
    first = 0
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if FENCE.match(line):
                fenced = not fenced
                line = "\n"
            elif fenced:
                line = "\n"
            if line.strip():
                if not lines:
                    first = number
                lines.append(line)
            elif lines:
                yield Block(first, "".join(lines))
                lines = []
    if lines:
        yield Block(first, "".join(lines))


def slug(heading):
    """The anchor a heading gets: lower case, code marks and punctuation
    dropped, spaces turned to hyphens."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    for block in blocks(path):
        for line in block.text.splitlines():
            heading = HEADING.match(line)
            if heading:
                base = slug(heading.group(1))
                name, count = base, 1
                while name in found:
                    name, count = "%s-%d" % (base, count), count + 1
                found.add(name)
        found.update(HTML_ID.findall(block.without_code()))
    return found


def documents(root):
    yield os.path.join(root, "README.md")
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def label(text):
    return " ".join(text.lower().split())


def link_fault(root, document, target):
    """What is wrong with a link of the document, or None."""
    if SCHEME.match(target):
        return None
    path, _, anchor = target.partition("#")
    named = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
    if not os.path.exists(named):
        return "%s names no file" % target
    if anchor and named.endswith(".md") and anchor not in anchors(named):
        return "%s names no heading of %s" % (target, os.path.relpath(named, root))
    return None


def link_faults(root, document):
    faults = []
    definitions = {}
    found = list(blocks(document))
    for block in found:
        prose = block.without_code()
        for match in DEFINITION.finditer(prose):
            definitions[label(match.group(1))] = match.group(2)
            fault = link_fault(root, document, match.group(2))
            if fault:
                faults.append((block.line_of(match.start()), fault))
    for block in found:
        prose = block.without_code()
        for pattern in (INLINE_LINK, HTML_LINK):
            for match in pattern.finditer(prose):
                fault = link_fault(root, document, match.group(1))
                if fault:
                    faults.append((block.line_of(match.start()), fault))
        for match in REFERENCE_LINK.finditer(prose):
            name = match.group(1) or match.group(0)[1:match.group(0).index("]")]
            if label(name) not in definitions:
                faults.append((block.line_of(match.start()), "[%s] names no link definition" % name))
    return faults


def placeholder_glob(path):
    """The path with each <placeholder> standing for any name."""
    return re.sub(r"<[^>/]*>", "*", path)


class Sources:
    """The repository's top-level entries and the names of its files."""

    def __init__(self, root):
        self.root = root
        self.roots = {name for name in os.listdir(root) if name not in OUTPUT_ROOTS and name != ".git"}
        self.names = set()
        for top in self.roots:
            for _, _, names in os.walk(os.path.join(root, top)):
                self.names.update(names)

    def path_fault(self, token):
        """What is wrong with one word of a code span, or None: a path from
        the repository's top level must exist, and a path the sources do not
        hold must lie under a root that says what it is."""
        first = token.split("/")[0]
        if first in OUTPUT_ROOTS and "/" in token:
            return None
        if first in self.roots and ("/" in token or token == first):
            if not glob.glob(os.path.join(self.root, placeholder_glob(token))):
                return "`%s` names no file of the sources (a build output lies under build/)" % token
            return None
        if "/" not in token and SOURCE_FILE.match(token):
            return None if token in self.names else "`%s` names no file of the sources" % token
        if INCLUDE_PATH.match(token) and os.path.isdir(os.path.join(self.root, "src", first)):
            if not any(os.path.isfile(os.path.join(self.root, top, token)) for top in ("src", "tests")):
                return "`%s` names no file under src/ or tests/" % token
        return None


def code_path_faults(sources, document):
    faults = []
    for block in blocks(document):
        for match in CODE_SPAN.finditer(block.text):
            for token in match.group(1).split():
                fault = sources.path_fault(token)
                if fault:
                    faults.append((block.line_of(match.start()), fault))
    return faults


def layout_folder_faults(sources, document):
    """The folders a section of the layout names, each one of the section's
    folder (src/<area>/ or tests/<area>/) or of an item it stands under."""
    faults = []
    bases = None
    items = []  # (indent, folders) of the list items enclosing the line
    for block in blocks(document):
        for offset, line in enumerate(block.text.splitlines()):
            if HEADING.match(line):
                section = AREA_SECTION.match(line)
                bases = [os.path.join(top, section.group(1)) for top in ("src", "tests")] if section else None
                items = []
                continue
            if bases is None:
                continue
            item = LIST_ITEM.match(line)
            if item:
                indent = len(item.group(1))
                items = [entry for entry in items if entry[0] < indent]
                items.append((indent, []))
            elif not line.startswith(" "):
                items = []
            for span in CODE_SPAN.findall(line):
                if not RELATIVE_FOLDER.match(span) or span.split("/")[0] in sources.roots:
                    continue
                parents = [folder for _, folders in items[:-1] for folder in folders] if item else \
                    [folder for _, folders in items for folder in folders]
                candidates = [os.path.join(base, span) for base in bases + parents]
                found = [c for c in candidates if os.path.isdir(os.path.join(sources.root, c))]
                if not found:
                    faults.append((block.first_line + offset,
                                   "`%s` is no folder of %s" % (span, " nor ".join(b + "/" for b in bases))))
                elif items:
                    items[-1][1].extend(found)
    return faults


def broken_links(root):
    sources = Sources(root)
    broken = []
    for document in documents(root):
        shown = os.path.relpath(document, root)
        faults = link_faults(root, document) + code_path_faults(sources, document)
        if shown == os.path.join("docs", "layout.md"):
            faults += layout_folder_faults(sources, document)
        broken += ["%s:%d: %s" % (shown, line, fault) for line, fault in sorted(faults)]
    return broken


def main():
    root = os.path.abspath(sys.argv[1])
    if not os.path.isdir(os.path.join(root, "docs")):
        print("FAIL: no docs/ folder under %s" % root)
        return 1
    broken = broken_links(root)
    for line in broken:
        print("FAIL: " + line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
