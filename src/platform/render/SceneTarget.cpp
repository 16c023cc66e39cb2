/*
 * Keeps an off-screen framebuffer with a colour and a depth renderbuffer, and copies its colour
 * over the window. Bind allocates the buffers through Resize when the size asked for differs from
 * the one held, the scene is then drawn, and StretchToWindow blits the result and leaves
 * framebuffer 0 bound. After one failed allocation Bind returns false for the rest of the object's
 * life.
 */
#include "platform/render/SceneTarget.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>

namespace ruckus {

SceneTarget::~SceneTarget() {
    Release();
}

bool SceneTarget::Bind(int newWidth, int newHeight) {
    if (failed) {
        return false;
    }
    // Testing framebuffer as well covers a first call with 0 x 0, which would match the initial
    // width and height.
    if ((newWidth != width || newHeight != height || framebuffer == 0) && !Resize(newWidth, newHeight)) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return true;
}

void SceneTarget::StretchToWindow(int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The interface draws over it with no depth test, so the window's depth buffer is left alone.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool SceneTarget::Resize(int newWidth, int newHeight) {
    Release();
    width = newWidth;
    height = newHeight;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The log comes before Release, which sets width and height back to 0.
        Log::Error("render",
                   "cannot make a {}x{} scene buffer (status {:#x}); the scene is drawn at full size", width,
                   height, status);
        Release();
        // Remembered so that later frames neither try again nor repeat the log line.
        failed = true;
        return false;
    }
    return true;
}

void SceneTarget::Release() {
    // The three names are generated together, so framebuffer alone tells whether there is
    // something to delete.
    if (framebuffer != 0) {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
    framebuffer = color = depth = 0;
    width = height = 0;
}

} // namespace ruckus
