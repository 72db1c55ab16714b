#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's view of one process's windows over the accessibility bus.

Started by a test with the process id to watch. It registers for the events a
screen reader listens to, then answers one command per line on stdin with one
JSON line on stdout:

  tree TITLE                   every object under the window titled TITLE:
                               role, name, description, and text when it has some
  heard                        the names and descriptions announced since the last
                               'heard', oldest first
  act TITLE ROLE NAME          runs the first action (press, toggle) of that object
  set-value TITLE ROLE NAME V  sets the value of that object (a slider)
  quit

Fields of a command are separated by tabs. A failed command answers
{"error": "..."}. Without the introspection bindings it prints {"missing": ...}
and exits with 3, so the test fails and names the package.
"""
import json
import sys

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    print(json.dumps({"missing": "python3-gi and gir1.2-atspi-2.0 (%s)" % error}), flush=True)
    sys.exit(3)

MAX_NODES = 3000
MAX_DEPTH = 40
EVENTS = ("object:property-change:accessible-name", "object:property-change:accessible-description")


def reply(value):
    sys.stdout.write(json.dumps(value) + "\n")
    sys.stdout.flush()


class Reader:
    def __init__(self, pid):
        self.pid = pid
        self.heard = []
        self.listener = Atspi.EventListener.new(self.on_event)
        for event in EVENTS:
            self.listener.register(event)

    def on_event(self, event):
        try:
            if event.source is None or event.source.get_process_id() != self.pid:
                return
            # The event has updated what the library holds of its source: read
            # it there, as a screen reader does.
            source = event.source
            if event.type.endswith("accessible-name"):
                entry = {"kind": "name", "value": source.get_name()}
            else:
                entry = {"kind": "description", "value": source.get_description()}
            entry["role"] = source.get_role_name()
            self.heard.append(entry)
        except GLib.Error:
            pass  # the object went away before we asked

    def window(self, title):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_process_id() != self.pid:
                continue
            for j in range(app.get_child_count()):
                window = app.get_child_at_index(j)
                if window is not None and window.get_name() == title:
                    return window
        raise LookupError("no window titled %r" % title)

    @staticmethod
    def walk(root):
        pending = [(root, 0)]
        seen = 0
        while pending and seen < MAX_NODES:
            node, depth = pending.pop()
            seen += 1
            yield node
            if depth >= MAX_DEPTH:
                continue
            children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
            pending.extend((child, depth + 1) for child in reversed(children) if child is not None)

    @staticmethod
    def describe(node):
        entry = {"role": node.get_role_name(), "name": node.get_name(), "description": node.get_description()}
        if "Text" in node.get_interfaces():
            entry["text"] = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        return entry

    def find(self, title, role, name):
        for node in self.walk(self.window(title)):
            if node.get_role_name() == role and node.get_name() == name:
                return node
        raise LookupError("no %s named %r in %r" % (role, name, title))

    def run(self, fields):
        command = fields[0]
        if command == "tree" and len(fields) == 2:
            return [self.describe(node) for node in self.walk(self.window(fields[1]))]
        if command == "heard" and len(fields) == 1:
            heard, self.heard = self.heard, []
            return heard
        if command == "act" and len(fields) == 4:
            node = self.find(*fields[1:4])
            if "Action" not in node.get_interfaces() or Atspi.Action.get_n_actions(node) == 0:
                raise LookupError("%r has no action" % fields[3])
            return {"done": Atspi.Action.do_action(node, 0)}
        if command == "set-value" and len(fields) == 5:
            node = self.find(*fields[1:4])
            if "Value" not in node.get_interfaces():
                raise LookupError("%r has no value" % fields[3])
            return {"done": Atspi.Value.set_current_value(node, float(fields[4]))}
        raise ValueError("unknown command %r" % "\t".join(fields))

    def on_input(self, channel, condition):
        line = channel.readline() if condition & GLib.IOCondition.IN else ""
        if not line or line.strip() == "quit":
            loop.quit()
            return False
        try:
            reply(self.run(line.rstrip("\n").split("\t")))
        except (GLib.Error, LookupError, ValueError) as error:
            reply({"error": str(error)})
        return True


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: atspi_reader.py PID")
    # A loaded machine answers slowly; the test bounds the whole run.
    Atspi.init()
    Atspi.set_timeout(20000, 20000)
    reader = Reader(int(sys.argv[1]))
    loop = GLib.MainLoop()
    commands = GLib.IOChannel.unix_new(sys.stdin.fileno())
    GLib.io_add_watch(commands, GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP, reader.on_input)
    reply({"ready": True})
    loop.run()
