"""A small vocabulary for writing level files: blocks, lights, death zones,
the start point and the goal, written out in the game's level XML format.

Units are world units; "top" is the y of a walkable surface. The player's
origin rests about 1.0 above the surface it stands on, the eye 0.55 above
that; the camera starts looking along -z, so every route runs towards -z."""
from xml.sax.saxutils import escape

GLOBAL_NORMAL = "LambertPhongNormalGlobalTex"
GLOBAL = "LambertPhongGlobalTex"
UNLIT = "LambertPhongGlobalTexUnlit"
NORMAL = "LambertPhongNormal"
PLAIN = "LambertPhong"
NONE = "None"
SHADERS = (PLAIN, NORMAL, GLOBAL_NORMAL, GLOBAL, UNLIT)

SPAWN_HEIGHT = 1.1        # above the floor top: the player settles onto it
GOAL_SIZE = (1.6, 2.4, 1.6)
GOAL_WEIGHT = 5.0         # heavy enough that the ball does not knock it away
CHECKPOINT_BOX = (3.0, 3.0, 3.0)  # the volume the player passes through to take it
KILL_TOP = -6.0           # top of the death zone under every level
LAVA_TOP = -9.0           # the glowing pit floor inside it, which also catches the ball


def _num(v):
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _vec(tag, v, indent):
    return "%s<%s><x>%s</x><y>%s</y><z>%s</z></%s>" % (indent, tag, _num(v[0]), _num(v[1]), _num(v[2]), tag)


class Level:
    def __init__(self, file_name, title, route, shown_title=None, sky=None):
        self.file_name = file_name
        self.title = title
        self.route = route
        self.objects = []
        # The title the game shows at the start, and the sky: colours (0..1) of
        # zenith, horizon and ground, or None for the black clear colour.
        self.shown_title = shown_title
        self.sky = sky
        # Lines of text shown while the player is inside a box: (centre, size, text, done).
        self.hints = []
        # What the route checker proves: the jumps of the main route, the throws, the
        # places from which no throw may reach the goal, and the routes' lengths.
        self.jumps = []
        self.throws = []
        self.early_spots = []
        self.routes = {}

    # -- raw element ---------------------------------------------------------
    def add(self, name, pos, shader, rot=(0, 0, 0), scale=(1, 1, 1), weight=0.0, box=None, hull=False,
            module=None, note=None):
        self.objects.append(dict(name=name, pos=pos, shader=shader, rot=rot, scale=scale, weight=weight,
                                 box=box, hull=hull, module=module, note=note))
        return self.objects[-1]

    # -- vocabulary ----------------------------------------------------------
    def block(self, model, x0, x1, y0, y1, z0, z1, shader=GLOBAL_NORMAL, note=None):
        """A static box from (x0, y0, z0) to (x1, y1, z1): drawn with the unit
        cube scaled to that size and collided as a box of the same size."""
        size = (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0))
        centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        return self.add(model, centre, shader, scale=size, box=size, note=note)

    def floor(self, model, x0, x1, top, z0, z1, bottom=-3.0, shader=GLOBAL_NORMAL, note=None):
        return self.block(model, x0, x1, bottom, top, z0, z1, shader=shader, note=note)

    def prop(self, model, pos, shader=NORMAL, rot=(0, 0, 0), box=None, hull=False, weight=0.0, note=None):
        return self.add(model, pos, shader, rot=rot, box=box, hull=hull, weight=weight, note=note)

    def start(self, x, top, z):
        return self.add("null", (x, top + SPAWN_HEIGHT, z), NONE, module=("PlayerStartPoint", {}),
                        note="where the player appears and respawns")

    def goal(self, x, top, z, shader=NORMAL):
        return self.add("tessarite", (x, top + GOAL_SIZE[1] / 2 + 0.1, z), shader, box=GOAL_SIZE, weight=GOAL_WEIGHT,
                        module=("Tessarite", {}), note="the goal: hit it with the ball")

    def light(self, pos, colour, constant=1.0, linear=0.07, quadratic=0.017, orb=None, rotating=False, speed=0.0,
              radius=0.0, axis=(0, 1, 0), note=None):
        params = dict(quadratic=quadratic, linear=linear, constant=constant, color=colour,
                      rotating=rotating, speed=speed, radius=radius, axis=axis)
        if orb:
            # Weight without a shape makes no body; it only keeps the moving
            # bulb out of the culling test, whose sphere would stay behind.
            return self.add(orb, pos, UNLIT, weight=1.0 if rotating else 0.0, module=("PointLight", params), note=note)
        return self.add("null", pos, NONE, module=("PointLight", params), note=note)

    def spinner(self, model, pos, speed, axis=(0, 1, 0), radius=0.0, hull=False, shader=NORMAL, scale=(1, 1, 1),
                box=None, note=None):
        """Turns about axis through pos at speed degrees per second, or circles pos at
        radius (starting on its +x side). A box collider makes it a platform that
        carries the player. Something that circles gets weight 1: its culling sphere
        would stay at the centre while it moves away (the game turns a body into a
        moving one either way)."""
        weight = 0.0 if (hull or radius == 0.0) else 1.0
        return self.add(model, pos, shader, scale=scale, box=box, hull=hull, weight=weight,
                        module=("RotatingObject", dict(speed=speed, radius=radius, axis=axis)), note=note)

    def lip(self, x0, x1, low, top, z0, z1, note=None):
        """Striped block on the edge of a step or curb too high to walk up (over
        0.35): a player sees that something stops the walk before walking into it."""
        return self.block("hazardblock", x0, x1, low, top, z0, z1, note=note)

    def checkpoint(self, x, top, z, note=None):
        """Passing through the box makes (x, top + SPAWN_HEIGHT, z) the place a fall
        or a respawn returns the player to."""
        return self.add("checkpoint", (x, top + SPAWN_HEIGHT, z), PLAIN, box=CHECKPOINT_BOX,
                        module=("Checkpoint", {}), note=note or "checkpoint")

    def hint(self, x0, x1, y0, y1, z0, z1, text, done=None):
        size = (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0))
        centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        self.hints.append((centre, size, text, done))

    def jump(self, what, rise, gap, take_off=None, along_x=False, platform=False):
        """A jump of the main route: rise from the take-off floor to the landing
        floor, gap between their edges (0 for a wall climbed from its foot), and
        the edge (x, top, z) it is taken from, running along -z or +x, when the
        checker flies it through the level. With platform, the player places the
        platform in mid-air around the top of the first jump and jumps again from it."""
        self.jumps.append(dict(what=what, rise=rise, gap=gap, take_off=take_off, along_x=along_x, platform=platform))

    def throw(self, what, stand, pitch, want, yaw=0.0):
        """A throw of the main route from where the player stands (x, top, z),
        looking along -z turned yaw degrees left and pitch up, and what the ball
        must end on ("goal", or the start of "rests against NAME")."""
        self.throws.append((what, stand, pitch, yaw, want))

    def death_zone(self, x0, x1, y0, y1, z0, z1, note=None):
        size = (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0))
        centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
        return self.add("null", centre, NONE, box=size, module=("DeathZone", {}), note=note)

    def abyss(self, x0, x1, z0, z1):
        """Glowing lava far below, inside a death zone that spans the whole
        level: every fall ends there, and a ball that drops in rests on the
        lava, where teleporting to it also sends the player back."""
        self.death_zone(x0, x1, LAVA_TOP - 4.0, KILL_TOP, z0, z1, note="death zone under every fall")
        self.block("lavablock", x0, x1, LAVA_TOP - 1.0, LAVA_TOP, z0, z1, shader=UNLIT,
                   note="lava floor inside the death zone; catches a dropped ball")

    # -- output --------------------------------------------------------------
    def xml(self):
        out = ['<?xml version="1.0" encoding="utf-8"?>', "<!--"]
        out += ["  " + self.file_name + ": " + self.title, "  Generated by tools/generate_content.py (tools/content/levels.py);",
                "  edit the generator, then run it again.", ""]
        out += ["  " + line if line else "" for line in self.route.strip("\n").split("\n")]
        out += ["-->", '<Level xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">',
                _vec("offset", (0, 0, 0), "  ")]
        if self.shown_title:
            out.append("  <title>%s</title>" % escape(self.shown_title))
        if self.sky:
            out.append("  <sky>")
            for tag, colour in zip(("zenith", "horizon", "ground"), self.sky):
                out.append(_vec(tag, colour, "    "))
            out.append("  </sky>")
        if self.hints:
            out.append("  <hints>")
            for centre, size, text, done in self.hints:
                out.append("    <hint>")
                out.append(_vec("pos", centre, "      "))
                out.append(_vec("size", size, "      "))
                out.append("      <text>%s</text>" % escape(text))
                if done:
                    out.append("      <done>%s</done>" % done)
                out.append("    </hint>")
            out.append("  </hints>")
        out.append("  <elements>")
        for o in self.objects:
            if o["note"]:
                out.append("    <!-- %s -->" % o["note"].replace("--", "-"))
            out.append("    <GameObject>")
            ind = "      "
            out.append("%s<name>%s</name>" % (ind, escape(o["name"])))
            out.append(_vec("pos", o["pos"], ind))
            out.append(_vec("rot", o["rot"], ind))
            out.append(_vec("scale", o["scale"], ind))
            out.append("%s<weight>%s</weight>" % (ind, _num(o["weight"])))
            out.append("%s<shader>%s</shader>" % (ind, o["shader"]))
            if o["box"]:
                out.append("%s<boxShape>%s</boxShape>" % (ind, _vec("size", o["box"], "").strip()))
            if o["hull"]:
                out.append("%s<generateConvexHull>true</generateConvexHull>" % ind)
            if o["module"]:
                kind, params = o["module"]
                if not params:
                    out.append('%s<updateModule xsi:type="%s" />' % (ind, kind))
                else:
                    out.append('%s<updateModule xsi:type="%s">' % (ind, kind))
                    for key, value in params.items():
                        if isinstance(value, bool):
                            out.append("%s  <%s>%s</%s>" % (ind, key, "true" if value else "false", key))
                        elif isinstance(value, tuple):
                            out.append(_vec(key, value, ind + "  "))
                        else:
                            out.append("%s  <%s>%s</%s>" % (ind, key, _num(value), key))
                    out.append("%s</updateModule>" % ind)
            out.append("    </GameObject>")
        out += ["  </elements>", "</Level>", ""]
        return "\n".join(out)
