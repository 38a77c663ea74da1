"""What the two release packers (pack-release.py, pack-release-linux.py) share:
the users' guide from docs/, the time every entry carries, and
reading a file whole.
"""
import os
import sys

# The users' guide in its two languages, in the order README.txt gives them.
GUIDES = ("guide.zh-CN.md", "guide.en.md")


def guide(docs_folder):
    """README.txt's text: the Chinese guide, then the English one, from
    docs_folder, separated by one empty line and ending in one newline."""
    parts = []
    for name in GUIDES:
        path = os.path.join(docs_folder, name)
        try:
            with open(path, encoding="utf-8") as f:
                parts.append(f.read().strip("\n") + "\n")
        except OSError as error:
            script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
            sys.exit(f"{script}: cannot read the users' guide {path}: {error.strerror}")
    return "\n".join(parts)


def source_date_epoch():
    """SOURCE_DATE_EPOCH, the time of every packed entry (0 when unset)."""
    return int(os.environ.get("SOURCE_DATE_EPOCH", "0"))


def read(path):
    with open(path, "rb") as f:
        return f.read()
