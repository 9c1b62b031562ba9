#!/usr/bin/env python3
"""Runs the shell examples of quorrel-cli's manual page source and of the
README and checks that each prints what the page shows under it, so that
the documentation cannot drift from the program.

An example is a line "$ COMMAND" in an example block (from .nf to .fi in
the manual source, a code block indented by four spaces in the README),
the lines "> MORE" that go on with the command, and the lines after them
up to the next "$", a blank line or the end of the block: what the command
prints, standard error included. The examples of a page run in turn in one
temporary folder, under bash, with the built quorrel-cli first on the PATH.
An example that runs jq is skipped where jq is not installed; the JSON
arrays the examples show are checked with python3's json module anyway.

Usage: documented_examples_test.py QUORREL_CLI MANUAL_SOURCE README
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The roff escapes that the manual's examples may use, and what they show.
ROFF_ESCAPES = {r"\-": "-", r"\e": "\\", r"\(sr": "\u221a", r"\(mu": "\u00d7", r"\&": ""}
ROFF_ESCAPE = re.compile(r"\\(?:\[u([0-9A-F]{4,5})\]|\(..|.)")
COLUMNS = ["id", "type", "value1", "value2", "state"]


class Example:
    def __init__(self, page, line, command):
        self.page = page
        self.line = line
        self.command = command
        self.output = []


def fail(message):
    print(f"documented_examples: {message}", file=sys.stderr)
    sys.exit(1)


def roff_text(line, page, number):
    def shown(match):
        if match.group(1):
            return chr(int(match.group(1), 16))
        if match.group(0) not in ROFF_ESCAPES:
            fail(f"{page}:{number}: unknown escape {match.group(0)} in an example")
        return ROFF_ESCAPES[match.group(0)]

    return ROFF_ESCAPE.sub(shown, line)


def examples_in(page, blocks):
    """The examples in `blocks`, each a list of (line number, text)."""
    examples = []
    for block in blocks:
        example = None
        for number, text in block:
            if text.startswith("$ "):
                example = Example(page, number, text[2:])
                examples.append(example)
            elif example is not None and text.startswith("> ") and not example.output:
                example.command += "\n" + text[2:]
            elif example is not None and text.strip():
                example.output.append(text)
            else:
                example = None
    return examples


def manual_blocks(path):
    blocks, block = [], None
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line == ".nf":
                block = []
                blocks.append(block)
            elif line == ".fi":
                block = None
            elif block is not None and not line.startswith("."):
                block.append((number, roff_text(line, path, number)))
    return blocks


def readme_blocks(path):
    blocks, block = [], None
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if line.startswith("    "):
                if block is None:
                    block = []
                    blocks.append(block)
                block.append((number, line[4:]))
            elif line.strip():
                block = None
            elif block is not None:
                block.append((number, ""))
    return blocks


def check_json(example):
    text = "\n".join(example.output)
    if not text.startswith("["):
        return
    try:
        rows = json.loads(text)
    except json.JSONDecodeError as error:
        fail(f"{example.page}:{example.line}: the JSON shown does not parse: {error}")
    for row in rows:
        if list(row) != COLUMNS or not all(isinstance(value, str) for value in row.values()):
            fail(f"{example.page}:{example.line}: a JSON row is not five strings {COLUMNS}: {row}")


def run(examples, cli):
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    environment["PATH"] = os.path.dirname(os.path.abspath(cli)) + os.pathsep + environment["PATH"]
    with tempfile.TemporaryDirectory() as folder:
        for example in examples:
            check_json(example)
            if re.search(r"\bjq\b", example.command) and shutil.which("jq") is None:
                print(f"documented_examples: {example.page}:{example.line}: skipped, jq is not installed")
                continue
            result = subprocess.run(["bash", "-c", example.command], cwd=folder, env=environment,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
            expected = "".join(line + "\n" for line in example.output).encode("utf-8", "surrogateescape")
            if result.stdout != expected:
                fail(f"{example.page}:{example.line}: $ {example.command}\n"
                     f"shows:\n{expected.decode('utf-8', 'replace')}"
                     f"prints:\n{result.stdout.decode('utf-8', 'replace')}")


def main():
    if len(sys.argv) != 4:
        fail("usage: documented_examples_test.py QUORREL_CLI MANUAL_SOURCE README")
    cli, manual, readme = sys.argv[1:]
    for page, blocks in ((manual, manual_blocks(manual)), (readme, readme_blocks(readme))):
        examples = examples_in(page, blocks)
        if not examples:
            fail(f"{page}: no example found")
        run(examples, cli)
    print("documented_examples: passed")


main()
