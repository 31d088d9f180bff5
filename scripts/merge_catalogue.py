#!/usr/bin/env python3
"""A git merge driver for the catalogues of locale/. A message that either side removed goes; every other message of
either side stays, with our translation where both sides translate one text differently.

  git config merge.catalogue.driver 'scripts/merge_catalogue.py %O %A %B'
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import messages  # noqa: E402


def main():
    base, ours, theirs = (Path(path).read_text(encoding="utf-8") for path in sys.argv[1:4])
    before, mine, other = messages.parse(base), messages.parse(ours), messages.parse(theirs)
    removed = {french for french in before if french not in mine or french not in other}
    merged = {**other, **mine}
    language = re.search(r'"Language: (\w+)', ours)
    Path(sys.argv[2]).write_text(
        messages.render(language[1] if language else "", {k: v for k, v in merged.items() if k not in removed}),
        encoding="utf-8")


if __name__ == "__main__":
    main()
