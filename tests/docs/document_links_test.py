#!/usr/bin/env python3
"""Every relative link of README.md and of the documents under docs/ names a
file or folder that exists, and a link into a document's heading (#anchor)
names a heading that document has.

    document_links_test.py SOURCE_DIR"""
import os
import re
import sys

LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(path):
    """The lines of a document outside its fenced code blocks, numbered from 1."""
    fenced = False
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            if FENCE.match(line):
                fenced = not fenced
            elif not fenced:
                yield number, line


def slug(heading):
    """The anchor a heading gets: lower case, code marks and punctuation
    dropped, spaces turned to hyphens."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    for _, line in prose_lines(path):
        heading = HEADING.match(line)
        if heading:
            base = slug(heading.group(1))
            name, count = base, 1
            while name in found:
                name, count = "%s-%d" % (base, count), count + 1
            found.add(name)
    return found


def documents(root):
    yield os.path.join(root, "README.md")
    for folder, _, names in os.walk(os.path.join(root, "docs")):
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def broken_links(root):
    broken = []
    for document in documents(root):
        shown = os.path.relpath(document, root)
        for number, line in prose_lines(document):
            for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    continue
                path, _, anchor = target.partition("#")
                named = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
                if not os.path.exists(named):
                    broken.append("%s:%d: %s names no file" % (shown, number, target))
                elif anchor and named.endswith(".md") and anchor not in anchors(named):
                    broken.append("%s:%d: %s names no heading of %s" % (shown, number, target,
                                                                       os.path.relpath(named, root)))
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
