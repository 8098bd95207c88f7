#!/usr/bin/env python3
"""Fails when a compile command of the project's own code lacks -Werror.

Usage: check_werror.py BUILD_DIR SOURCE_DIR
Reads BUILD_DIR/compile_commands.json; code from outside SOURCE_DIR (GoogleTest's
sources, built here for Windows) is not the project's and is left alone.
"""

import json
import os
import shlex
import sys


def main():
    build, source = sys.argv[1], os.path.realpath(sys.argv[2])
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        commands = json.load(f)
    # Generated sources (moc) lie under the build folder, inside the tree: they count.
    # Only C++ compiles: resource scripts (windres) have no warnings to speak of.
    own = [c for c in commands
           if os.path.realpath(c['file']).startswith(source + os.sep)
           and c['file'].endswith(('.cpp', '.cc', '.cxx', '.c'))]
    missing = [c['file'] for c in own
               if '-Werror' not in shlex.split(c.get('command') or ' '.join(c['arguments']))]
    for path in missing:
        print(f'no -Werror: {path}')
    print(f'{len(own) - len(missing)} of {len(own)} compile commands carry -Werror')
    return 1 if missing or not own else 0


if __name__ == '__main__':
    sys.exit(main())
