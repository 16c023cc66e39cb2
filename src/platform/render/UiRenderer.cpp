#include "platform/render/UiRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSkin.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace ruckus {

namespace {

// One quad from gl_VertexID: no vertex buffer at all.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec4 uRect;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner;
    vec2 pixel = uRect.xy + corner * uRect.zw;
    gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A control's shadow: black, this much of the control's own alpha.
constexpr float kShadowAlpha = 0.3f;

// Fill methods as Image's FillMethod: 0 horizontal, 1 vertical, 2..4 radial; -1 whole image.
// Rounded corners and the outline come from the signed distance to the rounded rectangle, in
// pixels, so their edges are smooth at any size.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
// As precise as in the vertex stage, which shares it.
uniform highp vec4 uRect;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
uniform int uFillMethod;
uniform float uFillAmount;
uniform float uCornerRadius;
uniform float uOutlineWidth;
uniform vec4 uOutlineColor;
uniform float uGloss;
out vec4 fragColor;
const float PI = 3.14159265;
highp float EdgeDistance() {
    highp vec2 halfSize = 0.5 * uRect.zw;
    highp float radius = min(uCornerRadius, min(halfSize.x, halfSize.y));
    highp vec2 q = abs((vUv - 0.5) * uRect.zw) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Sweep() {
    if (uFillMethod == 0) return vUv.x;
    if (uFillMethod == 1) return vUv.y;
    if (uFillMethod == 2) return atan(vUv.x, vUv.y) / (0.5 * PI);
    if (uFillMethod == 3) return (atan(vUv.x - 0.5, vUv.y) + 0.5 * PI) / PI;
    float a = atan(vUv.x - 0.5, vUv.y - 0.5);
    return (a < 0.0 ? a + 2.0 * PI : a) / (2.0 * PI);
}
void main() {
    if (uFillMethod >= 0 && Sweep() > uFillAmount) {
        discard;
    }
    vec4 colour = uColor;
    if (uTextured == 1) {
        colour *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    }
    if (uGloss > 0.0) {
        // Lit from above: a lighter top and a shaded bottom make the face bulge like a sweet.
        colour.rgb = mix(colour.rgb, vec3(1.0), uGloss * smoothstep(0.45, 1.0, vUv.y));
        colour.rgb *= 1.0 - 0.6 * uGloss * (1.0 - smoothstep(0.0, 0.4, vUv.y));
    }
    if (uCornerRadius > 0.0 || uOutlineWidth > 0.0) {
        highp float d = EdgeDistance();
        if (uOutlineWidth > 0.0) {
            colour = mix(colour, uOutlineColor, clamp(d + uOutlineWidth + 0.5, 0.0, 1.0));
        }
        colour.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = colour;
}
)";

// Labels and plain quads: software renderers draw a shader this simple on a fast path, several
// times quicker than the shaped one, and most of the interface's quads are labels.
constexpr const char* kPlainFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 colour = uColor;
    if (uTextured == 1) {
        colour *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    }
    fragColor = colour;
}
)";

constexpr int kWholeImage = -1;

Rect Offset(Rect r, Vector2 pivot, float scale) {
    return {pivot.x + r.x * scale, pivot.y + r.y * scale, r.width * scale, r.height * scale};
}

Vector2 TextPosition(TextAnchor alignment, Rect box, Vector2 size) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = box.YMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
    return {std::floor(x), std::floor(y)};
}

} // namespace

UiRenderer::UiRenderer(TextureCache& textures)
    : program(kVertexShader, kFragmentShader), plain(kVertexShader, kPlainFragmentShader),
      textures(textures) {
    glGenVertexArrays(1, &emptyArray);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &emptyArray);
}

void UiRenderer::Draw(int width, int height) {
    if (!program.Valid() || !plain.Valid()) {
        return;
    }
    screen = {static_cast<float>(width), static_cast<float>(height)};
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const GlProgram* each : {&plain, &program}) {
        each->Use();
        glUniform2f(each->Uniform("uScreen"), screen.x, screen.y);
        glUniform1i(each->Uniform("uTexture"), 0);
    }
    current = &program;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyArray);
    for (Canvas* canvas : canvases) {
        DrawCanvas(*canvas);
    }
    fonts.EndFrame();
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
    canvas.screenSize = screen;
    canvasSize = canvas.Size();
    const float scale = canvas.ScaleFactor();
    const RectTransform* rect = canvas.GetComponent<RectTransform>();
    // The canvas fills the screen: its pivot sits at pivot x size from the bottom-left corner.
    const Vector2 pivot =
        rect != nullptr ? Vector2{rect->pivot.x * screen.x, rect->pivot.y * screen.y} : Vector2{};
    DrawTree(canvas.GetGameObject(), {pivot, scale});
}

void UiRenderer::DrawTree(const GameObject& object, Frame parent) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Frame frame = parent;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && object.GetComponent<Canvas>() == nullptr) {
        const Vector2 local = rect->PivotInParent();
        frame.pivot = {parent.pivot.x + local.x * parent.scale, parent.pivot.y + local.y * parent.scale};
    }
    if (rect != nullptr) {
        const Rect screenRect = Offset(rect->GetRect(), frame.pivot, frame.scale);
        // Invisible images still take presses; drawing them would only shade pixels for nothing.
        if (const Image* image = object.GetComponent<Image>();
            image != nullptr && image->Enabled() && image->color.a > 0.0f) {
            DrawImage(*image, rect->GetRect(), screenRect, frame.scale);
        }
        if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->Enabled()) {
            DrawText(*text, screenRect, frame.scale);
        }
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        DrawTree(transform.GetChild(i)->GetGameObject(), frame);
    }
}

void UiRenderer::DrawImage(const Image& image, Rect canvasRect, Rect screenRect, float scale) {
    const GlTexture* texture = image.sprite.empty() ? nullptr : textures.Find(image.sprite);
    const bool filled = image.type == ImageType::Filled;
    const ImageLook look = UiSkin::LookOf(image, canvasRect, canvasSize);
    const bool shaped = filled || look.cornerRadius > 0.0f || look.outlineWidth > 0.0f || look.gloss > 0.0f;
    if (!shaped) {
        DrawQuad(plain, screenRect, image.color, texture);
        return;
    }
    Use(program);
    glUniform1f(program.Uniform("uCornerRadius"), look.cornerRadius * scale);
    glUniform1i(program.Uniform("uFillMethod"), kWholeImage);
    glUniform1f(program.Uniform("uOutlineWidth"), 0.0f);
    glUniform1f(program.Uniform("uGloss"), 0.0f);
    if (look.shadowDrop > 0.0f && !filled) {
        const Rect below{screenRect.x, screenRect.y - look.shadowDrop * scale, screenRect.width,
                         screenRect.height};
        DrawQuad(program, below, {0.0f, 0.0f, 0.0f, kShadowAlpha * image.color.a}, nullptr);
    }
    glUniform1f(program.Uniform("uOutlineWidth"), look.outlineWidth * scale);
    const Color& outline = look.outlineColor;
    glUniform4f(program.Uniform("uOutlineColor"), outline.r, outline.g, outline.b, outline.a);
    glUniform1f(program.Uniform("uGloss"), look.gloss);
    glUniform1i(program.Uniform("uFillMethod"), filled ? static_cast<int>(image.fillMethod) : kWholeImage);
    glUniform1f(program.Uniform("uFillAmount"), image.FillAmount());
    DrawQuad(program, screenRect, image.color, texture);
}

void UiRenderer::DrawText(const Text& text, Rect screenRect, float scale) {
    const int pixelSize = fonts.FittedSize(text, {screenRect.width, screenRect.height}, scale);
    const GlTexture* label = fonts.Label(text.text, text.color, text.Bold(), text.richText, pixelSize);
    if (label == nullptr) {
        return;
    }
    const Vector2 size{static_cast<float>(label->Width()), static_cast<float>(label->Height())};
    const Vector2 at = TextPosition(text.alignment, screenRect, size);
    // The label's colours, alpha included, are in its texture.
    DrawQuad(plain, {at.x, at.y, size.x, size.y}, Color::White, label);
}

void UiRenderer::Use(const GlProgram& wanted) {
    if (current != &wanted) {
        wanted.Use();
        current = &wanted;
    }
}

void UiRenderer::DrawQuad(const GlProgram& with, Rect screenRect, Color color, const GlTexture* texture) {
    Use(with);
    glUniform4f(with.Uniform("uRect"), screenRect.x, screenRect.y, screenRect.width, screenRect.height);
    glUniform4f(with.Uniform("uColor"), color.r, color.g, color.b, color.a);
    glUniform1i(with.Uniform("uTextured"), texture != nullptr ? 1 : 0);
    if (texture != nullptr) {
        texture->Bind();
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace ruckus
