"""What the release scripts share: the users' guide from docs/, the time every
packed entry carries, the GitHub repository whose releases they point at, and
reading a file whole.
    python3 scripts/release_common.py repository    prints that repository
"""
import os
import subprocess
import sys

# The GitHub repository whose releases the manifests (make-manifests.py) and
# the Flatpak's manifest (release-linux.sh) download: the one place that names
# it; QORVIX_REPOSITORY (OWNER/NAME) overrides it, as the release workflow
# does with its own repository. The about link's page is qorvix.github.io, the
# site of the GitHub owner qorvix.
REPOSITORY = "qorvix/qorvix"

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
    """The time of every packed entry: scripts/source-date-epoch.sh's
    (SOURCE_DATE_EPOCH, or the last commit's time)."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "source-date-epoch.sh")
    done = subprocess.run(["bash", script], stdout=subprocess.PIPE, check=False)
    if done.returncode != 0:
        sys.exit(1)  # the script said why
    return int(done.stdout)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def repository():
    """The GitHub OWNER/NAME of the releases: QORVIX_REPOSITORY, or REPOSITORY."""
    return os.environ.get("QORVIX_REPOSITORY") or REPOSITORY


if __name__ == "__main__":
    if sys.argv[1:] != ["repository"]:
        sys.exit("usage: release_common.py repository")
    print(repository())
