#!/usr/bin/env python3
"""Rejects an #include that runs against the layers.

Every C++ file of the tree belongs to the folder it lives in. A folder may
include its own files and those of the folders listed for it below; the
platform-free folders may include nothing but the C++ standard library from
outside the tree. Tests may include the test helpers and any folder of the
program, except that a realisation on a toolkit is reached only by itself and
by its own tests.

Usage: check_includes.py SOURCE_DIR   (prints each offence; exit 1 if any)
"""

import os
import re
import subprocess
import sys

# Which other folders of the tree each folder may include from.
PLATFORM_FREE = {
    'core': set(),
    'power': {'core'},
    'ui/model': {'core', 'power'},
    'ui/app': {'core', 'power', 'ui/model'},
    'ui/memory': {'core', 'power', 'ui/model', 'ui/app'},
}
PLATFORM = {
    'power/linux': {'core', 'power'},
    'power/windows': {'core', 'power'},
    'ui/qt': {'core', 'power', 'power/linux', 'ui/model', 'ui/app', 'ui/qt/band'},
    # Loaded on its own when the about window first opens: nothing of the program.
    'ui/qt/band': set(),
    'ui/win32': {'core', 'power', 'power/windows', 'ui/model', 'ui/app'},
    'bench/floor': set(),
}
ALLOWED = {**PLATFORM_FREE, **PLATFORM}

# The realisations on a toolkit are reached only by themselves and their tests.
TOOLKIT_TESTS = {
    'ui/qt': {'tests/ui/qt', 'tests/power'},
    'ui/qt/band': {'ui/qt', 'tests/ui/band', 'tests/ui/qt'},
    'ui/win32': {'tests/ui/win32', 'tests/windows'},
    'power/linux': {'ui/qt', 'tests/power', 'tests/ui/qt'},
    'power/windows': {'ui/win32', 'tests/power', 'tests/windows', 'tests/ui/win32'},
}

# Files of a platform folder that are platform-free all the same: they are
# built and tested on every platform.
PLATFORM_FREE_FILES = {
    'power/windows/win32_api.h',
    'power/windows/windows_power_platform.h',
    'power/windows/windows_power_platform.cpp',
}

STANDARD_HEADERS = set('''
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
concepts condition_variable coroutine deque exception execution expected filesystem
format forward_list fstream functional future initializer_list iomanip ios iosfwd
iostream istream iterator latch limits list locale map memory memory_resource mutex
new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span spanstream sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant
vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h
signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h
wctype.h
'''.split())
TEST_FRAMEWORK = re.compile(r'^(gtest|gmock)/')

# Tests of the platform-free folders are platform-free too (GoogleTest aside).
PLATFORM_FREE_TESTS = {'tests/core', 'tests/fuzz', 'tests/ui/model', 'tests/ui/app',
                       'tests/ui/contract'}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def tracked_sources(root):
    out = subprocess.run(['git', '-C', root, 'ls-files', '*.h', '*.cpp'],
                         capture_output=True, text=True, check=True).stdout
    # The tracked files as they are in the worktree (one deleted there is gone).
    return [p for p in out.split() if os.path.isfile(os.path.join(root, p))]


def folder_of(path):
    return os.path.dirname(path)


def resolve(root, including, name, test_dirs):
    here = folder_of(including)
    for base in [here, ''] + test_dirs:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def allowed_targets(folder):
    if within(folder, 'tests'):
        return set(ALLOWED), True
    return ALLOWED.get(folder), False


def within(path, folder):
    return path == folder or path.startswith(folder + '/')


def check(root):
    sources = tracked_sources(root)
    test_dirs = sorted({folder_of(p) for p in sources if p.startswith('tests/')})
    offences = []
    for path in sources:
        folder = folder_of(path)
        targets, is_test = allowed_targets(folder)
        std_only = (folder in PLATFORM_FREE or path in PLATFORM_FREE_FILES
                    or folder in PLATFORM_FREE_TESTS)
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                where = f'{path}:{number}: {line.strip()}'
                if kind == '<':
                    if std_only and name not in STANDARD_HEADERS and not (
                            is_test and TEST_FRAMEWORK.match(name)):
                        offences.append(f'{where}: {folder} uses the standard library only')
                    continue
                # moc writes the meta-object code of a source's own classes
                # into the build tree.
                if name.endswith('.moc'):
                    continue
                target = resolve(root, path, name, test_dirs)
                if target is None:
                    offences.append(f'{where}: no such file in the tree')
                    continue
                to = folder_of(target)
                if to == folder or within(to, 'tests'):
                    if within(to, 'tests') and not is_test:
                        offences.append(f'{where}: the program includes a test file')
                    continue
                owner = next((f for f in sorted(ALLOWED, key=len, reverse=True)
                              if within(to, f)), to)
                if targets is None:
                    offences.append(f'{where}: {folder} has no place in the layers')
                elif owner not in targets and owner != folder:
                    offences.append(f'{where}: {folder} may not include {owner}')
                elif owner in TOOLKIT_TESTS and folder not in TOOLKIT_TESTS[owner] \
                        and not within(folder, owner):
                    offences.append(f'{where}: only {owner} itself and its tests include it')
    return offences


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    offences = check(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f'{len(offences)} include(s) against the layers')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
