#!/usr/bin/env python3
"""Keeps the catalogues of locale/ in step with the French texts that app/ gives to Tr and Msg.

  messages.py add FR DE EN ES IT PT   adds or replaces a message
  messages.py add < FILE              the same for lines of six texts separated by " || "
  messages.py missing                 prints the texts that lack a translation
  messages.py prune                   drops the messages that no source uses
  messages.py check                   fails unless every catalogue is complete and keeps the texts' placeholders

Write texts as they are shown; the quotes are escaped for you, and "\\n" is a line break.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LANGUAGES = ("de", "en", "es", "it", "pt")
LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
# Calls, and constants built in place ("const Msg kHint(...)").
CALL = re.compile(rf"\b(?:Tr\(|Msg(?:\s+\w+)?[({{])((?:\s*{LITERAL})+)")
ENTRY = re.compile(rf"^msgid((?:\s*{LITERAL})+)\s*msgstr((?:\s*{LITERAL})+)", re.MULTILINE)
# What a translation must carry over, in order: placeholders, and the patterns of a file filter.
INVARIANT = re.compile(r"%(?:\.\d)?[sdf]|\|\*[^|]*")


def joined(literals):
    return "".join(re.findall(LITERAL, literals)).replace('\\"', '"')


def quoted(text):
    return '"' + text.replace('"', '\\"') + '"'


def used_messages():
    sources = (path for path in (ROOT / "app").rglob("*") if path.suffix in (".h", ".cpp"))
    return {joined(call[1]) for path in sources for call in CALL.finditer(path.read_text(encoding="utf-8"))}


def path_of(language):
    return ROOT / "locale" / f"{language}.po"


def parse(text):
    """The translations of a catalogue's text, by French text."""
    return {joined(entry[1]): joined(entry[3]) for entry in ENTRY.finditer(text) if joined(entry[1]) and joined(entry[3])}


def render(language, catalogue):
    """Sorted and without source references, so that changes made side by side merge."""
    header = f'msgid ""\nmsgstr ""\n"Language: {language}\\n"\n"Content-Type: text/plain; charset=UTF-8\\n"\n'
    entries = [f"msgid {quoted(french)}\nmsgstr {quoted(text)}\n" for french, text in sorted(catalogue.items())]
    return "\n".join([header, *entries])


def read(language):
    path = path_of(language)
    return parse(path.read_text(encoding="utf-8") if path.exists() else "")


def write(language, catalogue):
    path_of(language).write_text(render(language, catalogue), encoding="utf-8")


def add(*texts):
    rows = [texts] if texts else [line.rstrip("\n").split(" || ") for line in sys.stdin if line.strip()]
    for row in rows:
        if len(row) != 1 + len(LANGUAGES):
            sys.exit(f"Expected the French text, then {', '.join(LANGUAGES)}: {row}")
    for column, language in enumerate(LANGUAGES, start=1):
        write(language, read(language) | {row[0]: row[column] for row in rows})


def missing():
    complete = set.intersection(*(set(read(language)) for language in LANGUAGES))
    for french in sorted(used_messages() - complete):
        print(french)


def prune():
    used = used_messages()
    for language in LANGUAGES:
        write(language, {french: text for french, text in read(language).items() if french in used})


def check():
    used, faults = sorted(used_messages()), []
    for language in LANGUAGES:
        catalogue = read(language)
        for french in used:
            if french not in catalogue:
                faults.append(f"locale/{language}.po lacks {quoted(french)}")
            elif INVARIANT.findall(french) != INVARIANT.findall(catalogue[french]):
                faults.append(f"locale/{language}.po changes the placeholders of {quoted(french)}")
    sys.exit("\n".join(faults + ["See scripts/messages.py"]) if faults else 0)


if __name__ == "__main__":
    commands = {command.__name__: command for command in (add, missing, prune, check)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])
