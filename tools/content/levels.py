"""The four shipped levels, one module each. Movement numbers the layouts rely on (player
rig and controller): walk 5 units/s; a jump rises 3.0 in 0.65 s and covers
about 6 units on the flat with W held; the placed platform (once per touch of
real ground, Space in mid-air) lets the player jump again from the air, so
a ledge up to ~5.5 high is reachable with it and 3.0 without; the ball
leaves the hand (eye 1.55 above the floor, hand 0.3 lower) at 14 units/s
along the view under gravity 9.81."""
from .level01 import level01
from .level02 import level02
from .level03 import level03
from .testlevel import testlevel

LEVELS = [level01, level02, level03, testlevel]
