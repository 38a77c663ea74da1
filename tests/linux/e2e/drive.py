#!/usr/bin/python3
"""End-to-end tests of the Linux program: the real build/linux/qorvix against a
fake $HOME with a native Steam and the stand-in `steam`, driven through the
accessibility tree (AT-SPI) as a screen reader or a user would.

Run by run.sh (a private X server and session bus). Each case makes its own
home: ~/.local/share/Steam/config/loginusers.vdf (~/.steam/root and
~/.steam/steam link to it), ~/.steam/registry.vdf, and a bin/ folder first in
PATH with the stand-in `steam` and an `xdg-open` that records the address.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi

PROGRAM = os.environ["QORVIX_E2E_PROGRAM"]
STANDIN = os.environ["QORVIX_E2E_STANDIN"]
WORK = os.environ.get("QORVIX_E2E_WORK", tempfile.gettempdir())
MAKER_PAGE = os.environ.get("QORVIX_E2E_MAKER_PAGE", "https://qorvix.github.io/")

ACCOUNT = """\t"{id}"
\t{{
\t\t"AccountName"\t\t"{name}"
\t\t"PersonaName"\t\t"{persona}"
\t\t"RememberPassword"\t\t"{remember}"
\t\t"MostRecent"\t\t"{recent}"
\t\t"Timestamp"\t\t"{time}"
\t}}
"""

THREE_ACCOUNTS = [
    dict(id="76561198000000001", name="player_one", persona="One", remember="1", recent="0", time="1700000000"),
    dict(id="76561198000000002", name="lin_xiaoyu", persona="林小雨", remember="1", recent="1", time="1718000000"),
    dict(id="76561198000000003", name="weekend_raider", persona="<b>Weekend</b> & Co", remember="1", recent="0",
         time="1690000000"),
]

REGISTRY = """"Registry"
{
\t"HKCU"
\t{
\t\t"Software"
\t\t{
\t\t\t"Valve"
\t\t\t{
\t\t\t\t"Steam"
\t\t\t\t{
\t\t\t\t\t"language"\t\t"schinese"
\t\t\t\t\t"AutoLoginUser"\t\t"player_one"
\t\t\t\t\t"SourceModInstallPath"\t\t"/home/deck/.steam/steam/steamapps/sourcemods"
\t\t\t\t}
\t\t\t}
\t\t}
\t}
}
"""

XDG_OPEN = """#!/bin/sh
printf '%s\\n' "$*" >>"$HOME/opened.log"
"""

# The host's side seen from inside a Flatpak sandbox: `flatpak-spawn --host`
# runs the command, but the host's `ps` fails (a host that cannot be asked).
FLATPAK_SPAWN_PS_FAILS = """#!/bin/sh
printf '%s\\n' "$*" >>"$HOME/spawned.log"
[ "$1" = --host ] || exit 1
shift
[ "$1" = ps ] && exit 1
exec "$@"
"""

# The texts the tests expect, byte for byte as the tables hold them.
TEXTS = {
    "zh_CN.UTF-8": dict(selector="Steam账户", start="启动", new="新建", about="关于", nickname="用户昵称: ",
                        last_login="上次登入: ", ok="确认", failed="失败", no_steam="Steam目录读取失败",
                        no_account_title="无任何账户", no_account="无任何账户时请点击新建并正常登录一次!",
                        prompt_title="输入Steam帐号", prompt_ok="确认输入(O)", prompt_cancel="取消(C)",
                        date="2024年6月10日", tip="新建用于快速切换的账户",
                        check_title="Steam可能不会自动登录",
                        needs_password="Steam没有保存此账户的登录信息，会要求输入密码。登录时请勾选“记住我”。",
                        go_on="继续", cancel="取消",
                        still_running_title="Steam仍在运行", still_running="请先退出Steam!",
                        still_closing_title="Steam仍在关闭", wait="等待",
                        still_closing="已请求Steam退出，但它仍在关闭，可能正在同步Steam云、完成下载或关闭游戏。"
                                      "选择“等待”，Steam关闭后即切换账户；选择“取消”，不做任何更改，也不再启动Steam。",
                        from_steam_title="由Steam启动",
                        from_steam="本程序由Steam启动，退出Steam时本程序也会随之关闭，切换将无法完成。"
                                   "请从应用程序菜单运行本程序，不要从Steam中启动。"),
    "en_US.UTF-8": dict(selector="Steam account", start="Start", new="New", about="About", nickname="Profile name: ",
                        last_login="Last sign-in: ", ok="OK", failed="Failed", no_steam="Cannot read the Steam folder.",
                        no_account_title="No account",
                        no_account="No account yet: click New and sign in to Steam once.",
                        prompt_title="Steam account name", prompt_ok="OK", prompt_cancel="Cancel",
                        date="6/10/24", tip="Add an account to switch to quickly",
                        check_title="Steam may not sign in by itself",
                        needs_password="Steam has no saved sign-in for this account and will ask for its password. "
                                       "Select “Remember me” when you sign in.",
                        go_on="Continue", cancel="Cancel",
                        still_running_title="Steam is still running", still_running="Please exit Steam first.",
                        unknown="Steam has no saved sign-in for “{}”: no account of that name has signed in on this "
                                "PC, so Steam will ask for its password. Check the name before you continue.",
                        usage="To switch to an account from a shortcut, start Qorvix with the account name first:\n"
                              "qorvix --account NAME\nSteam’s own options may follow it, for example:\n"
                              "qorvix --account NAME -applaunch 440",
                        game_mode_title="Game Mode",
                        game_mode="In Game Mode, switch accounts in Steam itself, or switch to Desktop Mode and run "
                                  "Qorvix there.",
                        from_steam_title="Started from Steam",
                        from_steam="Steam started Qorvix, so closing Steam would also end Qorvix in the middle of the "
                                   "switch. Start Qorvix from the application menu, not from Steam."),
}


def wait_for(what, timeout=15.0, step=0.1):
    """The first true result of what() within timeout seconds, else None."""
    end = time.monotonic() + timeout
    while True:
        try:
            result = what()
        except Exception:  # a node that went away while it was read
            result = None
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(step)


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def find(root, role, name=None):
    for node in nodes(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def selected_text(selector):
    """What a screen reader reads as the selector's entry: the combo box's own
    Text interface (not its list's items, not the labels beside it)."""
    text = selector.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def double_click(node):
    """Two clicks of the mouse's first button on the middle of a control, 100 ms
    apart, as a user's double click."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # No --sync: it waits for the pointer to move, forever when it is already there.
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", "--repeat", "2", "--delay", "100", "1"], check=True, timeout=15)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def close_window(pid, title="Qorvix V1.2"):
    """What the close button of a window manager's title bar does: the
    WM_DELETE_WINDOW message to the window (these tests run without a window
    manager, so nobody else would send it)."""
    found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid), "--name", f"^{title}$"],
                           capture_output=True, text=True, check=True, timeout=15)
    window = int(found.stdout.split()[0])
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the display")
    event = _XEvent()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


class FakeHome:
    """A home folder with a native Steam, the stand-in and a recording opener."""

    def __init__(self, accounts=THREE_ACCOUNTS, steam=True, login_file=None, prefix="home."):
        self.path = tempfile.mkdtemp(prefix=prefix, dir=WORK)
        self.bin = os.path.join(self.path, "bin")
        os.makedirs(self.bin)
        shutil.copy(STANDIN, os.path.join(self.bin, "steam"))
        with open(os.path.join(self.bin, "xdg-open"), "w") as f:
            f.write(XDG_OPEN)
        os.chmod(os.path.join(self.bin, "xdg-open"), 0o755)
        self.dot_steam = os.path.join(self.path, ".steam")
        self.registry = os.path.join(self.dot_steam, "registry.vdf")
        if not steam:
            return
        root = os.path.join(self.path, ".local/share/Steam")
        os.makedirs(os.path.join(root, "config"))
        os.makedirs(self.dot_steam)
        os.symlink(root, os.path.join(self.dot_steam, "root"))
        os.symlink(root, os.path.join(self.dot_steam, "steam"))
        if login_file is None:
            login_file = '"users"\n{\n' + "".join(ACCOUNT.format(**a) for a in accounts) + "}\n"
        with open(os.path.join(root, "config/loginusers.vdf"), "w", encoding="utf-8") as f:
            f.write(login_file)
        with open(self.registry, "w") as f:
            f.write(REGISTRY)

    def save_sign_ins(self, *keys):
        """Steam's local.vdf below its root with saved sign-ins under these
        ConnectCache keys (CRC-32 of the account name, then "1")."""
        entries = "".join(f'\t\t\t\t\t"{key}"\t\t"0123abcd"\n' for key in keys)
        text = ('"MachineUserConfigStore"\n{\n\t"Software"\n\t{\n\t\t"Valve"\n\t\t{\n\t\t\t"Steam"\n\t\t\t{\n'
                '\t\t\t\t"ConnectCache"\n\t\t\t\t{\n' + entries + '\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n')
        with open(os.path.join(self.path, ".local/share/Steam/local.vdf"), "w") as f:
            f.write(text)

    def log(self, name):
        try:
            with open(os.path.join(self.path, name), encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def starts(self):
        """The stand-in's starts: (AutoLoginUser it found, its arguments)."""
        result = []
        for line in self.log("standin.log"):
            fields = line.split("\t")
            if fields[0] == "start":
                result.append((fields[4], fields[5:]))
        return result

    def end_steam(self):
        """Ends a stand-in Steam still running for this home (it would hold
        the test's output open for minutes)."""
        try:
            with open(os.path.join(self.dot_steam, "steam.pid")) as f:
                pid = int(f.read().strip())
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() == "steam":
                    os.kill(pid, signal.SIGKILL)
        except (OSError, ValueError):
            pass

    def shutdown_requests(self):
        # What reached Steam through its pipe, and any `steam -shutdown` run
        # (which Qorvix never makes: it would start a Steam where none reads).
        return [line for line in self.log("standin.log")
                if line.startswith("shutdown-request\t") or (line.startswith("pipe\t") and "'-shutdown'" in line)]

    def auto_login_user(self):
        with open(self.registry, encoding="utf-8") as f:
            for line in f:
                if '"AutoLoginUser"' in line:
                    return line.split('"')[3]
        return None


class Qorvix:
    """The program, started in a fake home under a locale, and its window's tree."""

    def __init__(self, home, locale, arguments=(), extra_env=None):
        env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        env.update(HOME=home.path, LANG=locale, TZ="UTC", PATH=home.bin + ":/usr/bin:/bin",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QORVIX_STANDIN_LOG=os.path.join(home.path, "standin.log"),
                   QORVIX_STANDIN_SHUTDOWN_MS="300")
        env.pop("XDG_DATA_HOME", None)
        env.update(extra_env or {})
        self.process = subprocess.Popen([PROGRAM, *arguments], env=env, cwd=home.path)
        self.texts = TEXTS[locale]

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def top_level(self, name, timeout=15.0):
        """A top-level window of the program (the main window, a box) by its
        title, waited for up to `timeout` seconds; None when there is none."""
        def look():
            app = self.application()
            for child in app or []:
                if child is not None and child.name == name and child.getState().contains(pyatspi.STATE_SHOWING):
                    return child
            return None
        return wait_for(look, timeout)

    def window(self):
        # The first program of a run waits for the accessibility bus to start,
        # and a loaded machine (a build beside the tests) slows it further.
        return self.top_level("Qorvix V1.2", timeout=60.0)

    def exit_code(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(10)


class LinuxWindowTest(unittest.TestCase):
    def start(self, home, locale="zh_CN.UTF-8", arguments=(), extra_env=None):
        program = Qorvix(home, locale, arguments, extra_env)
        self.addCleanup(home.end_steam)
        self.addCleanup(program.close)
        return program

    def window(self, program):
        window = program.window()
        self.assertIsNotNone(window, "the window did not appear in the accessibility tree")
        return window

    def message_box(self, program, title, text):
        """The box with this title shows this text; its one button closes it."""
        box = program.top_level(title)
        self.assertIsNotNone(box, f"no box titled {title!r}")
        self.assertIsNotNone(find(box, "label", text), f"the box {title!r} does not say {text!r}")
        buttons = [n.name for n in nodes(box) if n.getRoleName() == "push button"]
        self.assertEqual(buttons, [program.texts["ok"]])
        press(find(box, "push button", program.texts["ok"]))
        self.assertTrue(wait_for(lambda: program.top_level(title, timeout=0) is None
                                 or not find(program.application(), "label", text), 10), "the box stayed open")

    # ---- the window ------------------------------------------------------

    def test_window_lists_preselects_and_names_every_control(self):
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            with self.subTest(locale=locale):
                program = self.start(FakeHome(), locale)
                t = program.texts
                window = self.window(program)
                selector = find(window, "combo box")
                self.assertEqual(selector.name, t["selector"])
                items = [n.name for n in nodes(selector) if n.getRoleName() == "list item"]
                self.assertEqual(items, ["player_one", "lin_xiaoyu", "weekend_raider"])
                # The most recent account is preselected, read from the selector
                # itself, and its details show.
                self.assertEqual(selected_text(selector), "lin_xiaoyu")
                self.assertIsNotNone(find(window, "label", t["nickname"] + "林小雨"))
                self.assertIsNotNone(find(window, "label", t["last_login"] + t["date"]))
                # Controls in the Windows window's order, named by their texts.
                order = [(n.getRoleName(), n.name) for n in window if n is not None]
                self.assertEqual(order, [("combo box", t["selector"]), ("label", t["nickname"] + "林小雨"),
                                         ("label", t["last_login"] + t["date"]), ("push button", t["start"]),
                                         ("push button", t["new"]), ("push button", t["about"])])
                self.assertEqual(find(window, "push button", t["new"]).description, t["tip"])
                program.close()

    def test_no_remembered_account_leaves_the_list_empty_and_the_labels_bare(self):
        accounts = [dict(a, remember="0") for a in THREE_ACCOUNTS]
        program = self.start(FakeHome(accounts), "en_US.UTF-8")
        t = program.texts
        window = self.window(program)
        selector = find(window, "combo box")
        self.assertEqual([n for n in nodes(selector) if n.getRoleName() == "list item"], [])
        self.assertEqual(selected_text(selector), "")
        self.assertIsNotNone(find(window, "label", t["nickname"]))
        self.assertIsNotNone(find(window, "label", t["last_login"]))

    def test_a_name_shows_as_typed_not_as_markup(self):
        accounts = [dict(a, recent="1" if a["name"] == "weekend_raider" else "0") for a in THREE_ACCOUNTS]
        program = self.start(FakeHome(accounts), "en_US.UTF-8")
        self.assertIsNotNone(find(self.window(program), "label", "Profile name: <b>Weekend</b> & Co"))

    # ---- switching -------------------------------------------------------

    def test_start_writes_the_account_and_starts_steam_with_the_arguments(self):
        home = FakeHome()
        # Qt's own options among them: they are Steam's, not Qt's.
        arguments = ["-silent", "-style", "fusion", "two words", ""]
        program = self.start(home, "zh_CN.UTF-8", arguments)
        press(find(self.window(program), "push button", program.texts["start"]))
        self.assertEqual(program.exit_code(), 0)
        self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
        self.assertEqual(wait_for(home.starts, 5), [("lin_xiaoyu", arguments)])

    def test_enter_presses_start(self):
        home = FakeHome()
        program = self.start(home, "en_US.UTF-8")
        window = self.window(program)
        # No window manager gives the window the keyboard: xdotool does.
        subprocess.run(["xdotool", "search", "--sync", "--pid", str(program.process.pid), "--name", "^Qorvix V1.2$",
                        "windowfocus", "--sync"], check=True, timeout=15)
        find(window, "combo box").queryComponent().grabFocus()
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Down"], check=True)
        self.assertTrue(wait_for(lambda: find(window, "label", "Profile name: <b>Weekend</b> & Co"), 5),
                        "the arrow key did not select the next account")
        # The selector's own node follows the choice, as a screen reader hears it.
        self.assertTrue(wait_for(lambda: selected_text(find(window, "combo box")) == "weekend_raider", 5))
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True)
        self.assertEqual(program.exit_code(), 0)
        self.assertEqual(wait_for(home.starts, 5), [("weekend_raider", [])])

    def test_new_asks_for_a_name_and_starts_steam_with_it(self):
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            with self.subTest(locale=locale):
                home = FakeHome()
                program = self.start(home, locale)
                t = program.texts
                press(find(self.window(program), "push button", t["new"]))
                prompt = program.top_level(t["prompt_title"])
                self.assertIsNotNone(prompt, "no prompt")
                self.assertIsNotNone(find(prompt, "push button", t["prompt_cancel"]))
                find(prompt, "text").queryEditableText().setTextContents("新 player ")
                press(find(prompt, "push button", t["prompt_ok"]))
                self.assertEqual(program.exit_code(), 0)
                # Exactly as typed: not trimmed.
                self.assertEqual(home.auto_login_user(), "新 player ")
                self.assertEqual(wait_for(home.starts, 5), [("新 player ", [])])

    def test_a_cancelled_prompt_changes_nothing(self):
        home = FakeHome()
        program = self.start(home, "en_US.UTF-8")
        press(find(self.window(program), "push button", "New"))
        prompt = program.top_level("Steam account name")
        press(find(prompt, "push button", "Cancel"))
        self.assertTrue(wait_for(lambda: program.top_level("Steam account name", timeout=0) is None, 10),
                        "the prompt stayed open")
        time.sleep(0.5)
        self.assertIsNone(program.process.poll(), "the program ended")
        self.assertEqual(home.auto_login_user(), "player_one")
        self.assertEqual(home.starts(), [])

    def running_steam(self, home, shutdown_ms):
        """The stand-in running as this home's Steam, taking `shutdown_ms` to end
        once asked."""
        env = dict(os.environ, HOME=home.path, QORVIX_STANDIN_LOG=os.path.join(home.path, "standin.log"),
                   QORVIX_STANDIN_SHUTDOWN_MS=shutdown_ms)
        steam = subprocess.Popen([os.path.join(home.bin, "steam")], env=env, start_new_session=True)
        self.addCleanup(lambda: steam.poll() is None and steam.kill())
        self.assertTrue(wait_for(lambda: os.path.exists(os.path.join(home.dot_steam, "steam.pid")), 5))
        return steam

    def test_a_running_steam_is_shut_down_before_the_write(self):
        home = FakeHome()
        steam = self.running_steam(home, "500")
        program = self.start(home, "en_US.UTF-8")
        press(find(self.window(program), "push button", "Start"))
        self.assertEqual(program.exit_code(40), 0)
        self.assertEqual(steam.wait(10), 0)
        # Written after Steam had ended (an edit made while it ran would be lost).
        self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
        self.assertEqual(wait_for(lambda: home.starts()[1:], 5), [("lin_xiaoyu", [])])

    def test_start_double_clicked_while_steam_ends_switches_once(self):
        home = FakeHome()
        steam = self.running_steam(home, "1500")
        program = self.start(home, "en_US.UTF-8")
        # The second click lands while the first one's switch waits for Steam.
        double_click(find(self.window(program), "push button", "Start"))
        self.assertEqual(program.exit_code(40), 0)
        self.assertEqual(steam.wait(10), 0)
        self.assertEqual(len(home.shutdown_requests()), 1)
        self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
        self.assertEqual(wait_for(lambda: home.starts()[1:], 5), [("lin_xiaoyu", [])])

    def test_closing_the_window_while_steam_ends_writes_and_starts_nothing(self):
        home = FakeHome()
        # A Steam that does not end while the window is closed, however slow
        # the machine: it is ended by the test once the program has gone.
        steam = self.running_steam(home, "never")
        program = self.start(home, "en_US.UTF-8")
        press(find(self.window(program), "push button", "Start"))
        self.assertTrue(wait_for(home.shutdown_requests, 10), "Steam was not asked to shut down")
        close_window(program.process.pid)
        self.assertEqual(program.exit_code(10), 0)
        self.assertIsNone(steam.poll(), "Steam was ended by force")
        home.end_steam()
        steam.wait(10)
        # Nothing was written or started after the window was closed.
        self.assertEqual(home.auto_login_user(), "player_one")
        self.assertEqual(home.starts()[1:], [])

    def test_a_steam_taking_forty_seconds_to_close_is_asked_about_and_waited_for(self):
        home = FakeHome()
        # Longer than the program's 30 s wait: a cloud sync, a download.
        steam = self.running_steam(home, "40000")
        program = self.start(home, "zh_CN.UTF-8")
        t = program.texts
        press(find(self.window(program), "push button", t["start"]))
        box = program.top_level(t["still_closing_title"], timeout=60)
        self.assertIsNotNone(box, "no question about a Steam still closing")
        self.assertIsNotNone(find(box, "label", t["still_closing"]))
        buttons = [n.name for n in nodes(box) if n.getRoleName() == "push button"]
        self.assertEqual(sorted(buttons), sorted([t["wait"], t["cancel"]]))
        # Nothing written under a Steam that still runs.
        self.assertIsNone(steam.poll(), "Steam ended before the question")
        self.assertEqual(home.auto_login_user(), "player_one")
        press(find(box, "push button", t["wait"]))
        self.assertEqual(program.exit_code(60), 0)
        self.assertEqual(steam.wait(10), 0)
        self.assertEqual(len(home.shutdown_requests()), 1)
        self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
        self.assertEqual(wait_for(lambda: home.starts()[1:], 5), [("lin_xiaoyu", [])])

    def test_no_saved_sign_in_asks_first_cancel_keeps_and_continue_switches(self):
        for choice in ("cancel", "go_on"):
            with self.subTest(choice=choice):
                home = FakeHome()
                # Steam keeps a sign-in for player_one only; lin_xiaoyu is selected.
                home.save_sign_ins("74dc7d21")
                steam = self.running_steam(home, "300")
                program = self.start(home, "en_US.UTF-8")
                t = program.texts
                press(find(self.window(program), "push button", t["start"]))
                box = program.top_level(t["check_title"])
                self.assertIsNotNone(box, "no question before the switch")
                self.assertIsNotNone(find(box, "label", t["needs_password"]))
                buttons = [n.name for n in nodes(box) if n.getRoleName() == "push button"]
                self.assertEqual(sorted(buttons), sorted([t["go_on"], t["cancel"]]))
                # Nothing has happened while the question is open.
                self.assertEqual(home.shutdown_requests(), [])
                press(find(box, "push button", t[choice]))
                if choice == "cancel":
                    time.sleep(1.0)
                    self.assertIsNone(program.process.poll(), "the program ended")
                    self.assertIsNone(steam.poll(), "Steam was ended")
                    self.assertEqual(home.shutdown_requests(), [])
                    self.assertEqual(home.auto_login_user(), "player_one")
                    self.assertEqual(home.starts()[1:], [])
                else:
                    self.assertEqual(program.exit_code(40), 0)
                    self.assertEqual(steam.wait(10), 0)
                    self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
                    self.assertEqual(wait_for(lambda: home.starts()[1:], 5), [("lin_xiaoyu", [])])
                program.close()

    def test_a_steam_whose_state_cannot_be_told_is_left_running_and_nothing_written(self):
        # Inside a Flatpak the process in steam.pid is asked of the host; the
        # host's ps fails: Steam may be running, so it counts as running.
        home = FakeHome()
        spawn = os.path.join(home.bin, "flatpak-spawn")
        with open(spawn, "w") as f:
            f.write(FLATPAK_SPAWN_PS_FAILS)
        os.chmod(spawn, 0o755)
        steam = self.running_steam(home, "300")
        program = self.start(home, "en_US.UTF-8", extra_env={"FLATPAK_ID": "io.github.qorvix.Qorvix"})
        t = program.texts
        press(find(self.window(program), "push button", t["start"]))
        self.message_box(program, t["still_running_title"], t["still_running"])
        self.assertTrue(any(line.startswith("--host ps ") for line in home.log("spawned.log")), "the host was not asked")
        self.assertEqual(home.shutdown_requests(), [])
        self.assertIsNone(steam.poll(), "Steam was ended")
        self.assertEqual(home.auto_login_user(), "player_one")
        self.assertEqual(home.starts()[1:], [])

    def test_a_home_folder_beyond_ascii_switches(self):
        home = FakeHome(prefix="家 Jürgen ")
        program = self.start(home, "zh_CN.UTF-8")
        press(find(self.window(program), "push button", program.texts["start"]))
        self.assertEqual(program.exit_code(), 0)
        self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
        self.assertEqual(wait_for(home.starts, 5), [("lin_xiaoyu", [])])

    def test_about_opens_the_makers_page_and_keeps_the_window(self):
        home = FakeHome()
        program = self.start(home, "en_US.UTF-8")
        about = find(self.window(program), "push button", "About")
        for presses in (1, 2):
            press(about)
            self.assertEqual(wait_for(lambda: len(home.log("opened.log")) == presses and home.log("opened.log"), 10),
                             [MAKER_PAGE] * presses)
        self.assertIsNone(program.process.poll())

    # ---- messages --------------------------------------------------------

    def test_start_without_a_selection_says_so_and_touches_nothing(self):
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            with self.subTest(locale=locale):
                home = FakeHome([dict(a, recent="0") for a in THREE_ACCOUNTS])
                program = self.start(home, locale)
                t = program.texts
                press(find(self.window(program), "push button", t["start"]))
                self.message_box(program, t["no_account_title"], t["no_account"])
                self.assertIsNone(program.process.poll(), "the program ended")
                self.assertEqual(home.auto_login_user(), "player_one")
                self.assertEqual(home.starts(), [])
                program.close()

    def test_started_from_steam_refuses_and_touches_nothing(self):
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            with self.subTest(locale=locale):
                home = FakeHome()
                steam = self.running_steam(home, "300")
                with open(home.registry, "rb") as f:
                    registry = f.read()
                # What Steam sets for a non-Steam game it launches.
                program = self.start(home, locale, extra_env={"SteamGameId": "15040202329267634176",
                                                                "SteamAppId": "0"})
                t = program.texts
                press(find(self.window(program), "push button", t["start"]))
                self.message_box(program, t["from_steam_title"], t["from_steam"])
                self.assertIsNone(program.process.poll(), "the program ended")
                self.assertIsNone(steam.poll(), "Steam was ended")
                self.assertEqual(home.shutdown_requests(), [])
                with open(home.registry, "rb") as f:
                    self.assertEqual(f.read(), registry)
                self.assertEqual(home.starts()[1:], [])
                program.close()
                home.end_steam()

    def test_no_steam_says_so_and_ends(self):
        for locale in ("zh_CN.UTF-8", "en_US.UTF-8"):
            with self.subTest(locale=locale):
                program = self.start(FakeHome(steam=False), locale)
                t = program.texts
                self.message_box(program, t["failed"], t["no_steam"])
                self.assertEqual(program.exit_code(), 0)

    # ---- a switch from a shortcut: --account NAME, no window -------------

    def exit_without_window(self, program, timeout=40):
        """The program's exit code, failing the case if its main window ever
        showed meanwhile."""
        def ended():
            app = program.application()
            for child in app or []:
                if child is not None and child.name == "Qorvix V1.2" \
                        and child.getState().contains(pyatspi.STATE_SHOWING):
                    self.fail("the main window showed")
            return program.process.poll() is not None
        self.assertTrue(wait_for(ended, timeout, step=0.05), "the program did not end")
        return program.process.returncode

    def stands_alone(self, program, title):
        """The box is a window of its own: no window it is transient for (a
        task bar leaves those out), an ordinary window's type."""
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.process.pid),
                                "--name", f"^{title}$"], capture_output=True, text=True, check=True, timeout=15)
        window = found.stdout.split()[0]
        props = subprocess.run(["xprop", "-id", window, "WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE"],
                               capture_output=True, text=True, check=True, timeout=15).stdout
        self.assertIn("WM_TRANSIENT_FOR:  not found", props)
        self.assertIn("_NET_WM_WINDOW_TYPE_NORMAL", props)

    def test_shortcut_switches_without_a_window_with_steams_arguments(self):
        home = FakeHome()
        steam = self.running_steam(home, "300")
        program = self.start(home, "en_US.UTF-8", arguments=["--account", "weekend_raider", "-applaunch", "440",
                                                                "a b", "--account"])
        self.assertEqual(self.exit_without_window(program), 0)
        self.assertEqual(steam.wait(10), 0)
        self.assertEqual(len(home.shutdown_requests()), 1)
        self.assertEqual(home.auto_login_user(), "weekend_raider")
        self.assertEqual(wait_for(lambda: home.starts()[1:], 5),
                         [("weekend_raider", ["-applaunch", "440", "a b", "--account"])])

    def test_shortcut_stopping_at_the_password_form_asks_cancel_keeps_and_continue_switches(self):
        for choice in ("cancel", "go_on"):
            with self.subTest(choice=choice):
                home = FakeHome()
                home.save_sign_ins("74dc7d21")  # player_one's only
                steam = self.running_steam(home, "300")
                program = self.start(home, "en_US.UTF-8", arguments=["--account=lin_xiaoyu"])
                t = program.texts
                box = program.top_level(t["check_title"], timeout=60)
                self.assertIsNotNone(box, "no question before the switch")
                self.assertIsNotNone(find(box, "label", t["needs_password"]))
                buttons = [n.name for n in nodes(box) if n.getRoleName() == "push button"]
                self.assertEqual(buttons, [t["go_on"], t["cancel"]])
                self.stands_alone(program, t["check_title"])
                self.assertEqual(home.shutdown_requests(), [])
                press(find(box, "push button", t[choice]))
                if choice == "cancel":
                    self.assertEqual(self.exit_without_window(program), 1)
                    self.assertIsNone(steam.poll(), "Steam was ended")
                    self.assertEqual(home.shutdown_requests(), [])
                    self.assertEqual(home.auto_login_user(), "player_one")
                    self.assertEqual(home.starts()[1:], [])
                else:
                    self.assertEqual(self.exit_without_window(program), 0)
                    self.assertEqual(steam.wait(10), 0)
                    self.assertEqual(home.auto_login_user(), "lin_xiaoyu")
                    self.assertEqual(wait_for(lambda: home.starts()[1:], 5), [("lin_xiaoyu", [])])
                home.end_steam()

    def test_shortcut_to_a_name_steam_has_not_remembered_asks_first(self):
        home = FakeHome()
        steam = self.running_steam(home, "300")
        program = self.start(home, "en_US.UTF-8", arguments=["--account", "林 xiaoyu"])
        t = program.texts
        box = program.top_level(t["check_title"], timeout=60)
        self.assertIsNotNone(box, "no question for an unknown name")
        self.assertIsNotNone(find(box, "label", t["unknown"].format("林 xiaoyu")))
        self.stands_alone(program, t["check_title"])
        # Answered from the keyboard: no window manager gives the box the
        # keyboard, xdotool does; Escape cancels.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.process.pid), "--name",
                        f"^{t['check_title']}$", "windowfocus", "--sync"], check=True, timeout=15)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Escape"], check=True)
        self.assertEqual(self.exit_without_window(program), 1)
        self.assertIsNone(steam.poll(), "Steam was ended")
        self.assertEqual(home.auto_login_user(), "player_one")
        self.assertEqual(home.starts()[1:], [])

    def test_shortcut_without_a_name_says_how_and_touches_nothing(self):
        for arguments in (["--account="], ["--account"]):
            with self.subTest(arguments=arguments):
                home = FakeHome()
                program = self.start(home, "en_US.UTF-8", arguments=arguments)
                t = program.texts
                self.assertIsNotNone(program.top_level(t["no_account_title"], timeout=60))
                self.stands_alone(program, t["no_account_title"])
                self.message_box(program, t["no_account_title"], t["usage"])
                self.assertEqual(self.exit_without_window(program), 1)
                self.assertEqual(home.auto_login_user(), "player_one")
                self.assertEqual(home.starts(), [])

    def test_shortcut_without_steam_says_so_and_ends_with_1(self):
        program = self.start(FakeHome(steam=False), "en_US.UTF-8", arguments=["--account", "lin_xiaoyu"])
        t = program.texts
        self.assertIsNotNone(program.top_level(t["failed"], timeout=60))
        self.stands_alone(program, t["failed"])
        self.message_box(program, t["failed"], t["no_steam"])
        self.assertEqual(self.exit_without_window(program), 1)

    def test_shortcut_in_game_mode_refuses_and_touches_nothing(self):
        home = FakeHome()
        steam = self.running_steam(home, "300")
        program = self.start(home, "en_US.UTF-8", arguments=["--account", "lin_xiaoyu"],
                             extra_env={"XDG_CURRENT_DESKTOP": "gamescope"})
        t = program.texts
        self.assertIsNotNone(program.top_level(t["game_mode_title"], timeout=60))
        self.message_box(program, t["game_mode_title"], t["game_mode"])
        self.assertEqual(self.exit_without_window(program), 1)
        self.assertIsNone(steam.poll(), "Steam was ended")
        self.assertEqual(home.shutdown_requests(), [])
        self.assertEqual(home.auto_login_user(), "player_one")
        self.assertEqual(home.starts()[1:], [])


class RecordingResult(unittest.TextTestResult):
    """Keeps every case's outcome, for the JUnit file of the test command."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.outcomes = {}  # case id -> (status, message), in run order

    def _set(self, test, status, message=""):
        # A failed subtest fails its case, whatever the case's other subtests did.
        if self.outcomes.get(test.id(), ("",))[0] != "failed":
            self.outcomes[test.id()] = (status, message)

    def addSuccess(self, test):
        super().addSuccess(test)
        self._set(test, "passed")

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self._set(test, "failed", self._exc_info_to_string(err, test))

    def addError(self, test, err):
        super().addError(test, err)
        self._set(test, "failed", self._exc_info_to_string(err, test))

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self._set(test, "skipped", reason)

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is not None:
            self._set(test, "failed", self._exc_info_to_string(err, test))


def write_junit(outcomes, path, suite="linux.e2e"):
    """One <testcase> a case, as scripts/ctest-results.py reads them."""
    import xml.etree.ElementTree as ET
    root = ET.Element("testsuite", name=suite, tests=str(len(outcomes)))
    for case_id, (status, message) in outcomes.items():
        case = ET.SubElement(root, "testcase", classname=suite, name=case_id.rsplit(".", 1)[-1])
        if status == "failed":
            ET.SubElement(case, "failure", message="failed").text = message
        elif status == "skipped":
            ET.SubElement(case, "skipped", message=message)
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    program = unittest.main(verbosity=2, testRunner=unittest.TextTestRunner(verbosity=2, resultclass=RecordingResult),
                            exit=False)
    # The test command counts each case apart: it names the folder for the file.
    if os.environ.get("QORVIX_CASE_RESULTS"):
        write_junit(program.result.outcomes, os.path.join(os.environ["QORVIX_CASE_RESULTS"], "linux.e2e.xml"))
    sys.exit(0 if program.result.wasSuccessful() else 1)
