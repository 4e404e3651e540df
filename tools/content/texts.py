"""The two player-facing text files: config.ini and gameinfo.txt."""

# key, default, what it does. Order and defaults are the game's.
CONFIG_KEYS = [
    ('screen_width', '1280', 'Window width in pixels (also the size of every render target).'),
    ('screen_height', '720', 'Window height in pixels.'),
    ('fullscreen', 'false', "true opens the game full-screen on the primary monitor (switching its mode to the window's\n"
     'size); borderless covers the monitor in its current mode; anything else is windowed.'),
    ('mouse_sensitivity', '0.15', 'Degrees the camera turns per pixel of mouse movement.'),
    ('mouse_invert_y', 'false', 'true turns the view down when the mouse moves forward (flight-style look).'),
    ('stick_look_speed_x', '180', "Degrees per second a game controller's right stick turns the view at full tilt,\n"
     'sideways and up or down.'),
    ('stick_look_speed_y', '120', ''),
    ('stick_dead_zone', '0.15', "Share of a stick's travel near its centre that counts as rest (0 to 0.9); raise it if the\n"
     'view drifts with the stick let go.'),
    ('stick_response_exponent', '2', 'How the look speed grows with the tilt: 1 is even, 2 is finer near the centre (0.2 to 5).'),
    ('stick_invert_y', 'false', 'true turns the view down when the right stick is pushed forward.'),
    ('refresh_rate', '60', 'Refresh-rate hint in Hz for the window (takes effect in full-screen mode).'),
    ('printFPS_in_console', 'false', 'true prints frame statistics to the console (F2 switches this while playing).'),
    ('printFPS_every_x_frames', '100', 'How many frames lie between two frame-statistics reports.'),
    ('ssao_samples', '16', 'Number of samples of the ambient-occlusion pass (more is smoother and slower).'),
    ('ssao_radius', '0.35', 'Radius in world units within which ambient occlusion looks for occluders.'),
    ('ssao_bias', '0.025', 'Depth bias of the ambient-occlusion pass; raise it if flat surfaces look blotchy.'),
    ('ambient', '0.1', 'Ambient light added to every surface (0 = pitch black where no light reaches).'),
    ('aim_mark', 'true', 'true shows the aiming mark (where a thrown ball would land); anything else hides it.'),
    ('show_timer', 'true', "true shows the level's time in a corner while playing; the goal shows it either way."),
    ('render_scale', 'auto', "Share of the window's width and height that the 3D scene and its sky are drawn at,\n"
     'brought up to the full window afterwards (the aiming mark and the text stay sharp):\n'
     'a number from 0.25 to 1, or auto to follow what a frame costs to draw (F2 shows the scale).'),
    ('target_fps', '30', 'Frames per second that render_scale = auto aims at (10 to 300).'),
    ('vsync', 'true', "true: each picture waits for the display's next refresh (no tearing); false: shown at once."),
    ('max_fps', '0', 'At most this many frames per second (0: no cap), so a fast machine does not spin\n'
     'through thousands of frames of a still scene.'),
    ('field_of_view', '60', 'Vertical field of view in degrees (50 to 90).'),
    ('music_volume', '100', 'Loudness of the music and of the sound effects, in percent (0 to 100).'),
    ('effects_volume', '100', ''),
    ('game_speed', '100', 'Speed of the game in percent (50 to 100): below 100 the world and every timer slow down\n'
     'together, for players who want more time; such runs are timed but keep no best time.'),
    ('jump_grace', 'true', 'true: a jump pressed just after walking off an edge, or just before landing (0.1 s),\n'
     'still counts as a jump from the ground.'),
    ('respawn_hold', '0.5', "Seconds a game controller's Y (back to the checkpoint) and Back (quit) are held before\n"
     'they act (0.2 to 3 and 0.5 to 3).'),
    ('quit_hold', '1', ''),
    ('respawn_double_press', 'false', 'true: Y pressed twice (within 0.6 s) brings you back, instead of holding it.'),
    ('reduce_flashing', 'false', "true: the goal's flare and the fades are gentler, with no sudden full-screen flash."),
    ('text_size', '100', 'Size of every text on the screen, in percent (100 to 200).'),
    ('prompts', 'auto', 'Which controls the hints and screens name: auto (the device you used last),\n'
     'keyboard or controller.'),
    ('ghost', 'true', "true: a see-through figure replays your best run of the level as you play it again,\n"
     'starting with your first move.'),
]

# The rebindable actions' keys and controller buttons (bind_<action> = keys, pad:buttons).
BINDING_KEYS = [
    ('bind_walk_forward', 'W, pad:D-pad up'),
    ('bind_walk_back', 'S, pad:D-pad down'),
    ('bind_walk_left', 'A, pad:D-pad left'),
    ('bind_walk_right', 'D, pad:D-pad right'),
    ('bind_jump', 'Space, pad:A'),
    ('bind_throw', 'Left mouse, pad:RT'),
    ('bind_grab', 'Right mouse, pad:LT, pad:RB'),
    ('bind_respawn', 'R, pad:Y'),
]

BINDINGS_HEADER = [
    'Controls: the keys (or mouse buttons) and the controller buttons (after pad:) of each action,',
    'separated by commas; the settings screen\'s Controls page changes them. A line that names no',
    'controller button keeps the controller\'s; a name the game does not know keeps the default.',
    'Keys: A to Z, Space, Enter, Tab, Backspace, Left Shift, Right Shift, Left Ctrl, Right Ctrl,',
    'Left Alt, Right Alt, Up, Down, Left, Right, Insert, Delete, Home, End, Page Up, Page Down,',
    'Caps Lock, Comma, Period, Slash, Semicolon, Apostrophe, Minus, Equal, Left Bracket,',
    'Right Bracket, Backslash, Grave, Keypad 0 to Keypad 9, Keypad Enter, Keypad Plus, Keypad Minus,',
    'Keypad Star, Keypad Slash, Keypad Period; Left mouse, Right mouse, Middle mouse, Mouse 4, Mouse 5.',
    'Controller: pad:A, pad:X, pad:Y, pad:LB, pad:RB, pad:LT, pad:RT, pad:LS, pad:RS (the sticks pressed),',
    'pad:D-pad up, pad:D-pad down, pad:D-pad left, pad:D-pad right. Escape, F1 to F12, the digits,',
    'P and M, and the controller\'s B, Start and Back keep their own meaning and cannot be bound.',
]


HEADER = ['Settings of the game, read once at start-up. This file is the shipped one and is never',
          'written; your own config.ini (~/.config/riftgame/ on Linux, %APPDATA%\\riftgame\\ on',
          'Windows) is read over it key by key, and the settings screen (P, Settings) writes there.',
          'Lines starting with # are comments; write key = value. A missing key keeps its default.']


def config_ini():
    lines = ["# " + line for line in HEADER] + ["#"]
    for key, default, doc in CONFIG_KEYS:
        if doc:  # an empty text shares the comment of the key above
            lines += ["# " + line for line in doc.split("\n")]
        lines.append("%s = %s" % (key, default))
    lines += ["#"] + ["# " + line for line in BINDINGS_HEADER]
    lines += ["%s = %s" % binding for binding in BINDING_KEYS]
    return "\n".join(lines) + "\n"


LEVEL_LIST = [
    (1, "level/level01.xml", "First steps - walk, jump, fall and come back; throw, teleport, hit the goal."),
    (2, "level/level02.xml", "The ledge and the gap - place the platform to climb, teleport across."),
    (3, "level/level03.xml", "Spinning stones - ride turning and circling stones; then platform and ball."),
    (4, "level/testlevel.xml", "Sandbox - every model, light and behaviour of the game on show."),
]


def gameinfo_txt():
    levels = "\n".join("  %d  %-22s %s" % entry for entry in LEVEL_LIST)
    return """RIFT - how to play
==================

GOAL
  Every level hides a Tessarite: a purple crystal in golden rings that hops
  and spins. Hit it with your teleport ball. Three seconds later the next
  level starts. You do not need to touch it yourself - the ball must.

  Falling into the glowing pit sends you back to the last checkpoint you
  took, or to the start of the level; the screen says which.

CHECKPOINTS AND HINTS
  A checkpoint is a post with a flag and a green crystal on top, standing
  low. Walk through it: it rises, starts turning and chimes, and from then on
  a fall, R and a held Y bring you back there instead of to the start, with
  the ball ready to grab again. A later checkpoint replaces an earlier one;
  going back through an old one changes nothing.

  Where a level first needs something new, a line at the bottom of the
  screen says what to do, naming the key or button of the device you used
  last. Once you have done what it asks, it does not come back.

MOVING
  W / A / S / D      walk forward / left / back / right
  Mouse              look around
  Space              jump (hold it for a full jump, tap it for a short one)
  Space in mid-air   place a platform under your feet; you can stand and
                     jump on it. One platform per touch of solid ground: it
                     vanishes as soon as you land on real ground again.
                     Jumps forgive: pressed just after walking off an
                     edge (0.1 s) it is still a jump from the ground, and
                     the platform stays for later; pressed just before
                     landing with the platform used up, you jump as you
                     land (jump_grace = false in config.ini: strict jumps)
  R                  go back to the last checkpoint (or the start)

THE TELEPORT BALL
  Right mouse        grab the ball: it comes to your hand, wherever it is
                     (not possible in mid-air right after a teleport)
  Left mouse         throw the ball: it flies from your right hand and falls,
                     so it lands on the aiming mark - the ring on screen -
                     not on the centre of the view (aim_mark in config.ini
                     switches the mark off)
  Left mouse again   teleport to the thrown ball, wherever it came to rest

GAME KEYS
  1 ... 9            leave this level and play level 1 ... 9 instead
  Escape             quit the game (from a terminal: then press Enter to
                     close it)
  M                  mute / unmute music and sounds
  P                  pause: Resume, Restart level, Settings, Levels, Quit; P
                     or a click resumes (losing the window's focus pauses
                     too); Levels lists your best times and plays a level
  Alt+Enter          borderless full screen on / off (from the next start)
  F1                 show this text

WITH A GAME CONTROLLER
  Left stick         walk (a partly tilted stick walks slower); the D-pad
                     walks too
  Right stick        look around
  A                  jump, as Space (in mid-air: the platform)
  Right trigger      throw the ball; again: teleport to it
  Left trigger       grab the ball (the Right bumper grabs too)
  Y                  hold half a second: back to the last checkpoint (or
                     the start); respawn_double_press = true: press it
                     twice instead (respawn_hold sets the hold's length)
  Back               hold a second: quit the game (from a terminal: then
                     press A or Start to close it); quit_hold sets the
                     hold's length
  Start              pause; in the menus the D-pad or left stick chooses, A
                     takes, B goes back, Start resumes
  Keyboard, mouse and controller work side by side. The look speed, dead
  zone, curve and inverted look are settings in config.ini (stick_...).
  Hints and menus name the controls of the device you used last
  (prompts = keyboard or controller in config.ini fixes one).

REBINDING
  Settings screen (P, then Settings), Controls: choose an action (Enter,
  a click or A), then press its new key, mouse button or controller
  button (Escape, B or Start cancel). One another action had is swapped
  with it, and the page says so; "Reset keyboard to defaults" and "Reset
  controller to defaults" undo them. Your own config.ini keeps them as
  lines such as  bind_jump = J, pad:X  (the shipped config.ini lists every
  action and the names). Escape, F1 to F12, the digits, P, M and the
  controller's B, Start and Back keep their meaning; the menus always
  answer to the arrows, Enter, Escape, the D-pad, A and B.

ASSISTS
  Settings screen (P, then Settings) and config.ini:
  Forgiving jumps    jump_grace, see MOVING (on as shipped)
  Game speed         game_speed 50 to 100 %%: the world and every timer
                     slow down together
  Text size          text_size 100 to 200 %%: every text on the screen
  Reduce flashing    reduce_flashing: the goal's white flare becomes a
                     faint glow
  Nothing is told by colour alone: the goal's hit also shows "Goal
  reached!" and sounds; a checkpoint taken rises, turns and chimes.

DEVELOPER KEYS
  F2                 frame statistics in the console on / off
  F3                 wireframe on / off
  F4                 bilinear / nearest texture filtering
  F5                 mipmaps: off / nearest / linear
  F6                 normal maps on / off
  F7                 ambient occlusion: on / off / occlusion only
  F8                 view-frustum culling on / off
  F9                 blending on / off
  F10                free-flying camera on / off (W A S D, E up, Q down,
                     Left Shift faster); switching back puts you where
                     the free camera was
  F11                physics debug lines on / off
  X                  write a "break" line to the console log, to find a
                     moment in it later

LEVELS
%s
  Reaching the goal of level 4 (and any number above 4) plays the sandbox
  again. Start the game with riftstart to play the levels in a row.

SETTINGS
  config.ini beside the game: window size, full-screen, mouse sensitivity,
  inverted look, the controller's look speed and dead zone,
  frame statistics, the ambient-occlusion settings, the aiming mark and the
  render scale, each explained there. Your own settings go in your own
  config.ini - ~/.config/riftgame/config.ini on Linux,
  %%APPDATA%%\\riftgame\\config.ini on Windows: a setting named there wins over
  the shipped one, and the others keep the shipped values. The Settings
  screen (P, then Settings) writes the settings you change into that file.

  Without a graphics card: render_scale = auto (as shipped) draws the 3D scene
  at a part of the window's size, chosen to hold target_fps frames per second
  (30), and brings it up to the full window; render_scale = 1 draws every
  pixel. F2's frame statistics show the scale in use.

  If F1 shows nothing, the game's console says why and where this file is:
  open gameinfo.txt beside the game with any text viewer.
""" % levels
