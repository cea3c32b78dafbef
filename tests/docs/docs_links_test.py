#!/usr/bin/env python3
"""The README stays short, and every link in it and in docs/ leads somewhere: a file of the
repository, and, for a link with a #fragment, one of that file's headings."""
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
README_MOST_LINES = 120
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^```")


def slug(heading):
    """The anchor a Markdown renderer gives a heading: lower case, spaces to '-', and
    everything but letters, digits, '-' and '_' dropped."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def headings(path):
    found, fenced = set(), False
    for line in path.read_text(encoding="utf-8").splitlines():
        if FENCE.match(line):
            fenced = not fenced
        elif not fenced and line.startswith("#"):
            found.add(slug(line.lstrip("#")))
    return found


def links(path):
    fenced = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            fenced = not fenced
        elif not fenced:
            for target in LINK.findall(line):
                yield number, target


def problems():
    pages = [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]
    lines = len((ROOT / "README.md").read_text(encoding="utf-8").splitlines())
    if lines > README_MOST_LINES:
        yield f"README.md: {lines} lines, more than {README_MOST_LINES}"
    for page in pages:
        for number, target in links(page):
            if re.match(r"[a-z]+:", target):
                continue  # an address outside the repository
            file_part, _, fragment = target.partition("#")
            linked = (page.parent / file_part).resolve() if file_part else page
            where = f"{page.relative_to(ROOT)}:{number}: {target}"
            if not linked.exists():
                yield f"{where}: no such file"
            elif fragment and linked.suffix == ".md" and fragment not in headings(linked):
                yield f"{where}: no heading #{fragment} in {linked.relative_to(ROOT)}"


def main():
    found = list(problems())
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
