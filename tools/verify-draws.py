#!/usr/bin/env python3
"""Checks the hash chain of a draw journal exported with `quellmark --export-journal`.

Usage: verify-draws.py FILE.json
Exit 0 when the chain holds, 1 when an entry is missing or altered, 2 on bad arguments or a
file that cannot be read as an exported journal. Python 3 standard library only.
"""

import hashlib
import json
import sys


def field(value):
    """One field of the canonical form: UTF-8 length, colon, bytes, comma."""
    data = str(value).encode("utf-8")
    return str(len(data)).encode("ascii") + b":" + data + b","


def canonical_form(entry):
    parts = [entry["seq"], entry["utc"], entry["local"], entry["kind"], entry["mode"],
             entry["grade"], entry["pool"], len(entry["winners"])]
    for winner in entry["winners"]:
        parts += [winner["id"], winner["text"], winner["file"]]
    parts.append(entry["previous"])
    return b"".join(field(part) for part in parts)


def chain_fault(entries):
    """The first fault of the chain in words, or None when it holds."""
    previous = ""
    for expected, entry in enumerate(entries, start=1):
        if entry["seq"] != expected:
            return "Entry %d is missing: entry %d comes in its place." % (expected, entry["seq"])
        if hashlib.sha256(canonical_form(entry)).hexdigest() != entry["hash"]:
            return "Entry %d does not match its hash." % expected
        if entry["previous"] != previous:
            return "Entry %d does not follow entry %d: the previous hash differs." % (expected, expected - 1)
        previous = entry["hash"]
    return None


def well_formed(entries):
    integer = lambda value: isinstance(value, int) and not isinstance(value, bool)
    text = lambda value: isinstance(value, str)
    for entry in entries:
        if not isinstance(entry, dict) or not integer(entry.get("seq")) or not integer(entry.get("pool")):
            return False
        if not all(text(entry.get(key)) for key in ("utc", "local", "kind", "mode", "grade", "previous", "hash")):
            return False
        winners = entry.get("winners")
        if not isinstance(winners, list):
            return False
        for winner in winners:
            if not isinstance(winner, dict) or not integer(winner.get("id")):
                return False
            if not text(winner.get("text")) or not text(winner.get("file")):
                return False
    return True


def main(arguments):
    if len(arguments) != 1:
        print("Usage: verify-draws.py FILE.json")
        return 2
    try:
        with open(arguments[0], encoding="utf-8") as file:
            document = json.load(file)
    except (OSError, ValueError) as error:
        print("%s: cannot be read: %s" % (arguments[0], error))
        return 2
    entries = document.get("entries") if isinstance(document, dict) else None
    if not isinstance(entries, list) or not well_formed(entries):
        print("%s: is no exported draw journal." % arguments[0])
        return 2
    fault = chain_fault(entries)
    if fault:
        print(fault)
        return 1
    print("%d entries, chain intact" % len(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
