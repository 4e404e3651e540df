"""Procedural content of the game: models, textures, sounds, levels and the
player-facing text files. tools/generate_content.py drives it."""
