#!/usr/bin/python3
"""Runs Orca with its debug log written line by line and a speech server that
only listens: what Orca would say is in the log ("SPEECH OUTPUT"), nothing is
played. Orca blocks on a speech server without sound, and holds the last lines
of its log back until a buffer fills.

    orca_silent.py DEBUG_LOG
"""
import builtins
import runpy
import sys

import speechd

debug_log = sys.argv[1]
_open = builtins.open


def line_buffered(file, mode="r", *args, **kwargs):
    if file == debug_log and "w" in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


class ListeningClient:
    """Takes every request of Orca's speech-dispatcher client and answers as a
    server with one voice would."""

    def __init__(self, *args, **kwargs):
        pass

    def list_output_modules(self):
        return ["silent"]

    def list_synthesis_voices(self):
        return []

    def get_language(self):
        return "en"

    def get_rate(self):
        return 0

    def get_pitch(self):
        return 0

    def get_volume(self):
        return 100

    def __getattr__(self, name):
        return lambda *args, **kwargs: None


builtins.open = line_buffered
speechd.SSIPClient = ListeningClient
sys.argv = ["orca", "--debug-file=" + debug_log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
