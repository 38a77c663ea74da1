"""What the two release packers (pack-release.py, pack-release-linux.py) share:
the users' guide cut out of README.md, the time every entry carries, and
reading a file whole.
"""
import os
import sys

GUIDE_START = "<!-- guide:start -->"
GUIDE_END = "<!-- guide:end -->"


def guide(readme_path):
    """The text of README.md between the guide markers, ending in one newline."""
    with open(readme_path, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(GUIDE_START), text.find(GUIDE_END)
    if start < 0 or end < start:
        name = os.path.splitext(os.path.basename(sys.argv[0]))[0]
        sys.exit(f"{name}: {readme_path} has no {GUIDE_START} ... {GUIDE_END} section")
    return text[start + len(GUIDE_START):end].strip("\n") + "\n"


def source_date_epoch():
    """SOURCE_DATE_EPOCH, the time of every packed entry (0 when unset)."""
    return int(os.environ.get("SOURCE_DATE_EPOCH", "0"))


def read(path):
    with open(path, "rb") as f:
        return f.read()
