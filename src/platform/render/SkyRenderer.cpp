/*
 * Paints the sky with one oversized triangle whose fragments each work out a colour from their
 * view ray. Draw turns three viewport corners into rays on the CPU, the vertex shader extends them
 * to the triangle's corners, and interpolation gives the ray of every pixel between. The colours
 * and cloud cover come from the RenderSettings passed in, so nothing but the program and an empty
 * vertex array is kept between frames.
 */
#include "platform/render/SkyRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

#include <GLES3/gl3.h>

namespace ruckus {

namespace {

// The triangle's corners come from the vertex number, so it needs no buffer.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec3 uRayCorner;
uniform vec3 uRayRight;
uniform vec3 uRayUp;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vRay = uRayCorner + corner.x * uRayRight + corner.y * uRayUp;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Clouds are two octaves of value noise on a plane high above, thresholded into puffs, fading
// towards the horizon where the plane's texels would shimmer.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uSunDirection;
uniform float uCloudCover;
uniform float uTime;
out vec4 fragColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec3 ray = normalize(vRay);
    float up = ray.y;
    vec3 colour = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, up));
    float sun = max(dot(ray, -uSunDirection), 0.0);
    colour += vec3(1.0, 0.92, 0.7) * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.15);
    if (up > 0.01 && uCloudCover > 0.0) {
        vec2 p = ray.xz / up * 1.6 + vec2(uTime * 0.02, uTime * 0.007);
        float fine = noise(p * 2.7 + 5.3);
        float n = noise(p) * 0.65 + fine * 0.35;
        float puff = smoothstep(1.0 - uCloudCover, 1.08 - uCloudCover * 0.8, n);
        float shade = mix(0.82, 1.0, smoothstep(0.3, 0.8, fine));
        colour = mix(colour, vec3(shade), puff * smoothstep(0.01, 0.2, up) * 0.92);
    }
    fragColor = vec4(colour, 1.0);
}
)";

void SetVector(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// Alpha is dropped, as the shader's colours are vec3 and the sky is written opaque.
void SetRgb(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

/// The ray through a viewport point, reaching the plane one metre in front of the camera, so
/// rays between corners are their straight blend.
Vector3 RayToImagePlane(const Camera& camera, Vector2 viewportPoint) {
    // Dividing by the part along forward makes that part 1: a unit direction 60 degrees off a unit
    // forward has a dot product of 0.5, so it is doubled in length. Without this the rays would
    // not blend linearly across the triangle.
    const Vector3 direction = camera.ViewportPointToRay(viewportPoint).direction;
    return direction / Vector3::Dot(direction, camera.GetTransform().Forward());
}

} // namespace

SkyRenderer::SkyRenderer() : program(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &emptyArray);
}

SkyRenderer::~SkyRenderer() {
    glDeleteVertexArrays(1, &emptyArray);
}

void SkyRenderer::Draw(const Camera& camera, const RenderSettings& settings, Vector3 sunDirection,
                       float seconds) {
    if (!Valid()) {
        return;
    }
    // Three corners are enough, since the top right one is corner + right + up. Vertices 0, 1 and
    // 2 take (0, 0), (2, 0) and (0, 2) in these steps, so the triangle reaches past the viewport
    // and covers it whole.
    const Vector3 corner = RayToImagePlane(camera, {0.0f, 0.0f});
    program.Use();
    SetVector(program.Uniform("uRayCorner"), corner);
    SetVector(program.Uniform("uRayRight"), RayToImagePlane(camera, {1.0f, 0.0f}) - corner);
    SetVector(program.Uniform("uRayUp"), RayToImagePlane(camera, {0.0f, 1.0f}) - corner);
    // The fog's colour serves as the horizon's, so distant fogged shapes fade into the same colour
    // the gradient starts from.
    SetRgb(program.Uniform("uHorizon"), settings.fogColor);
    SetRgb(program.Uniform("uZenith"), settings.skyColor);
    SetVector(program.Uniform("uSunDirection"), sunDirection);
    glUniform1f(program.Uniform("uCloudCover"), settings.cloudCover);
    glUniform1f(program.Uniform("uTime"), seconds);
    glBindVertexArray(emptyArray);
    // The vertices have a depth of exactly 1, so over a depth buffer cleared to 1 the depth test
    // has to let equal values pass.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace ruckus
