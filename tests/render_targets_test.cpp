// A render target the driver will not draw into is reported by name, not only with
// the one "Framebuffer not complete!" line that cannot say which of them failed.
#include <GL/glew.h>

#include <string>

#include <gtest/gtest.h>

#include "render/RenderTargets.h"
#include "support/GlTestContext.h"

// With nothing attached the driver reports a missing attachment, and the expected output is the
// fixed kFramebufferIncomplete line followed by a second line giving the label passed in, the
// status name and its value in hex.
TEST(RenderTargets, AnIncompleteTargetIsNamedWithItsStatusAfterTheFixedLine) {
    RIFT_REQUIRE_GL();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);  // nothing attached

    // Only the check call runs while stdout is captured, so the captured text is exactly what
    // checkFramebufferComplete printed and nothing else.
    testing::internal::CaptureStdout();
    const bool complete = checkFramebufferComplete("probeFramebuffer");
    const std::string printed = testing::internal::GetCapturedStdout();
    // The default framebuffer is rebound and the probe deleted before any expectation is checked,
    // so the bound framebuffer never outlives this test.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);

    EXPECT_FALSE(complete);
    EXPECT_EQ(printed, std::string(kFramebufferIncomplete) +
                           "\nprobeFramebuffer: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT (0x8cd7)\n");
}

// One 4 x 4 RGBA texture on colour attachment 0 is enough to make the framebuffer complete, so the
// check must return true and print nothing at all.
TEST(RenderTargets, ACompleteTargetPrintsNothing) {
    RIFT_REQUIRE_GL();
    GLuint framebuffer = 0, texture = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);

    // This is the same capture window as in the incomplete case, so an empty string means the
    // check printed nothing, not even the fixed line.
    testing::internal::CaptureStdout();
    const bool complete = checkFramebufferComplete("probeFramebuffer");
    const std::string printed = testing::internal::GetCapturedStdout();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);

    EXPECT_TRUE(complete);
    EXPECT_EQ(printed, "");
}
