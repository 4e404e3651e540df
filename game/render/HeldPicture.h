// The picture of the moment the game paused, kept in a texture of the window's size:
// paused frames put it back and draw only the dimming and the menu over it, instead of
// drawing the whole scene again (on the software renderer a scene costs a core for a
// quarter of a second). The level run owns one; its GL objects live until exit.
#pragma once
#include <GL/glew.h>

class HeldPicture {
public:
    // Copies what the window's framebuffer holds now (the composed scene, no overlay yet).
    void capture(int width, int height);
    // Puts the copy back into the window's framebuffer.
    void draw() const;
    bool held() const { return isHeld; }
    // The next paused frame draws the scene and takes a new copy (a setting changed the picture).
    void forget() { isHeld = false; }

private:
    GLuint texture = 0;
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    bool isHeld = false;
};
