/*
 * Draws the canvases as blended quads, one draw call each, with later quads covering earlier ones.
 * Draw sets the GL state, DrawCanvas works out the root's pivot and scale, and DrawTree walks the
 * objects, sending images and labels through DrawImage and DrawText to DrawQuad. Use switches to
 * the program variant a quad needs, and Give skips uniforms that variant already holds. Both rely
 * on members that mirror the GL state, so a program, uniform or texture changed behind their back
 * during a frame would leave quads drawn with stale values.
 */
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
// pixels, so their edges are smooth at any size. Each look a draw does not use is left out of its
// program (see GlProgramVariants): labels and plain rectangles take the bare variant.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
// As precise as in the vertex stage, which shares it.
uniform highp vec4 uRect;
uniform vec4 uColor;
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
#if defined(FILL_RADIAL)
    if (uFillMethod == 2) return atan(vUv.x, vUv.y) / (0.5 * PI);
    if (uFillMethod == 3) return (atan(vUv.x - 0.5, vUv.y) + 0.5 * PI) / PI;
    float a = atan(vUv.x - 0.5, vUv.y - 0.5);
    return (a < 0.0 ? a + 2.0 * PI : a) / (2.0 * PI);
#else
    return uFillMethod == 0 ? vUv.x : vUv.y;
#endif
}
void main() {
#if defined(FILL_LINEAR) || defined(FILL_RADIAL)
    if (Sweep() > uFillAmount) {
        discard;
    }
#endif
    vec4 colour = uColor;
#if defined(TEXTURED)
    colour *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
#if defined(GLOSS)
    // Lit from above: a lighter top and a shaded bottom make the face bulge like a sweet.
    colour.rgb = mix(colour.rgb, vec3(1.0), uGloss * smoothstep(0.45, 1.0, vUv.y));
    colour.rgb *= 1.0 - 0.6 * uGloss * (1.0 - smoothstep(0.0, 0.4, vUv.y));
#endif
#if defined(EDGE)
    highp float d = EdgeDistance();
#if defined(OUTLINE)
    colour = mix(colour, uOutlineColor, clamp(d + uOutlineWidth + 0.5, 0.0, 1.0));
#endif
    colour.a *= clamp(0.5 - d, 0.0, 1.0);
#endif
    fragColor = colour;
}
)";

/// The bits of the program variants' features, in the order GlProgramVariants takes them.
enum Feature : unsigned { Textured = 1, Gloss = 2, Edge = 4, Outline = 8, FillLinear = 16, FillRadial = 32 };

// Turns a rectangle in canvas units, relative to its pivot, into screen pixels with y upwards.
// With the pivot at (640, 360) and a scale of 2, {-50, -10, 100, 20} becomes {540, 340, 200, 40}.
Rect Offset(Rect r, Vector2 pivot, float scale) {
    return {pivot.x + r.x * scale, pivot.y + r.y * scale, r.width * scale, r.height * scale};
}

// Reads the anchor as a cell of a 3 x 3 grid counted from the top left: value 5 is column 2, row
// 1, so right-aligned at mid-height. Each column adds half the spare width: a 40 wide label in a
// 100 wide box starts at 0, 30 or 60. A label larger than its box has negative spare room and
// hangs over the sides away from its anchor.
Vector2 TextPosition(TextAnchor alignment, Rect box, Vector2 size) {
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    const float y = box.YMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
    // The quad is as large as the label's texture, so starting on a whole pixel puts one texel on
    // one pixel.
    return {std::floor(x), std::floor(y)};
}

} // namespace

UiRenderer::UiRenderer(TextureCache& textures)
    : programs(kVertexShader, kFragmentShader,
               {"TEXTURED", "GLOSS", "EDGE", "OUTLINE", "FILL_LINEAR", "FILL_RADIAL"}),
      textures(textures) {
    glGenVertexArrays(1, &emptyArray);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &emptyArray);
}

void UiRenderer::Draw(int width, int height) {
    if (!programs.Valid()) {
        return;
    }
    screen = {static_cast<float>(width), static_cast<float>(height)};
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    glViewport(0, 0, width, height);
    // Order alone decides what lies on top, so depth testing has to be off.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Other drawing may have changed the program and texture since the last frame, so what is
    // bound is forgotten here. The values in given stay, because uniforms belong to their program
    // and outlast a switch to another.
    current = nullptr;
    givenNow = nullptr;
    boundTexture = nullptr;
    readyThisFrame.clear();
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyArray);
    for (Canvas* canvas : canvases) {
        DrawCanvas(*canvas);
    }
    fonts.EndFrame();
}

void UiRenderer::DrawCanvas(Canvas& canvas) {
    canvas.screenSize = screen;
    // Kept in a member for DrawImage, which hands it to UiSkin along with the image's own
    // rectangle.
    canvasSize = canvas.Size();
    const float scale = canvas.ScaleFactor();
    const RectTransform* rect = canvas.GetComponent<RectTransform>();
    // The canvas fills the screen: its pivot sits at pivot x size from the bottom-left corner.
    const Vector2 pivot =
        rect != nullptr ? Vector2{rect->pivot.x * screen.x, rect->pivot.y * screen.y} : Vector2{};
    DrawTree(canvas.GetGameObject(), {pivot, scale, {}});
}

// Draws an object, then its children, so children cover their parent and later siblings cover
// earlier ones. An inactive object ends the walk for its whole subtree. The frame carries the
// pivot in pixels and the rectangle in canvas units.
void UiRenderer::DrawTree(const GameObject& object, Frame parent) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    Frame frame = parent;
    // An object without a RectTransform draws nothing itself and passes its children the parent's
    // pivot with an empty rectangle.
    frame.rect = {};
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && object.GetComponent<Canvas>() == nullptr) {
        // The pivot moves in canvas units and is scaled to pixels: 100 units at a scale of 1.5
        // from a parent pivot at x 640 gives 790.
        const Vector2 local = rect->PivotIn(parent.rect);
        frame.pivot = {parent.pivot.x + local.x * parent.scale, parent.pivot.y + local.y * parent.scale};
        frame.rect = rect->RectIn(parent.rect);
    } else if (rect != nullptr) {
        // An object with a Canvas keeps the pivot it was handed; for a root, DrawCanvas has
        // already placed it.
        frame.rect = rect->GetRect();
    }
    if (rect != nullptr) {
        const Rect screenRect = Offset(frame.rect, frame.pivot, frame.scale);
        // Invisible images still take presses; drawing them would only shade pixels for nothing.
        if (const Image* image = object.GetComponent<Image>();
            image != nullptr && image->Enabled() && image->color.a > 0.0f) {
            DrawImage(*image, frame.rect, screenRect, frame.scale);
        }
        // Drawn after the image, so that a label lies over a background on the same object.
        if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->Enabled()) {
            DrawText(*text, screenRect, frame.scale);
        }
    }
    const Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        DrawTree(transform.GetChild(i)->GetGameObject(), frame);
    }
}

// Takes the rectangle twice: in canvas units for choosing the look, and in pixels for drawing. The
// look's lengths are in canvas units too, hence the scaling before they reach the shader.
void UiRenderer::DrawImage(const Image& image, Rect canvasRect, Rect screenRect, float scale) {
    // A null texture, whether no sprite is named or none could be found yet, leads to a quad in
    // the image's plain colour.
    const GlTexture* texture = image.sprite.empty() ? nullptr : textures.Find(image.sprite);
    const bool filled = image.type == ImageType::Filled;
    const ImageLook look = UiSkin::LookOf(image, canvasRect, canvasSize);
    // An outline needs Edge even with square corners, since the shader mixes it in from the edge
    // distance.
    const unsigned edge = look.cornerRadius > 0.0f || look.outlineWidth > 0.0f ? Edge : 0u;
    // A filled image gets no shadow: the shadow variant has no fill test and would show the whole
    // shape under a partly filled one.
    if (look.shadowDrop > 0.0f && !filled) {
        const GlProgram& shadow = Use(edge);
        Give(&Given::cornerRadius, look.cornerRadius * scale,
             [&](float v) { glUniform1f(shadow.Uniform("uCornerRadius"), v); });
        // Screen y points up, so the drop is subtracted: a drop of 4 at a scale of 1.5 puts the
        // shadow 6 pixels lower.
        const Rect below{screenRect.x, screenRect.y - look.shadowDrop * scale, screenRect.width,
                         screenRect.height};
        DrawQuad(shadow, below, {0.0f, 0.0f, 0.0f, kShadowAlpha * image.color.a}, nullptr);
    }
    unsigned features = edge | (look.outlineWidth > 0.0f ? Outline : 0u) | (look.gloss > 0.0f ? Gloss : 0u);
    if (filled) {
        const bool linear =
            image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical;
        features |= linear ? FillLinear : FillRadial;
    }
    // Has to follow the shadow's draw, which may have put another variant in use; the Give calls
    // below write to the program in use.
    const GlProgram& with = Use(features | (texture != nullptr ? Textured : 0u));
    // Each variant is given only the values its features read.
    if ((features & Edge) != 0) {
        // The shader caps the radius at half the shorter side, so 40 pixels on a 200 x 50 quad
        // rounds the ends with 25.
        Give(&Given::cornerRadius, look.cornerRadius * scale,
             [&](float v) { glUniform1f(with.Uniform("uCornerRadius"), v); });
    }
    if ((features & Outline) != 0) {
        Give(&Given::outlineWidth, look.outlineWidth * scale,
             [&](float v) { glUniform1f(with.Uniform("uOutlineWidth"), v); });
        Give(&Given::outlineColor, look.outlineColor,
             [&](Color c) { glUniform4f(with.Uniform("uOutlineColor"), c.r, c.g, c.b, c.a); });
    }
    if ((features & Gloss) != 0) {
        Give(&Given::gloss, look.gloss, [&](float v) { glUniform1f(with.Uniform("uGloss"), v); });
    }
    if (filled) {
        Give(&Given::fillMethod, static_cast<int>(image.fillMethod),
             [&](int v) { glUniform1i(with.Uniform("uFillMethod"), v); });
        // The shader drops fragments whose sweep lies beyond this amount: 0.25 on a horizontal
        // fill keeps the left quarter.
        Give(&Given::fillAmount, image.FillAmount(),
             [&](float v) { glUniform1f(with.Uniform("uFillAmount"), v); });
    }
    DrawQuad(with, screenRect, image.color, texture);
}

void UiRenderer::DrawText(const Text& text, Rect screenRect, float scale) {
    // The label is rendered at its final pixel size, so its quad is drawn unscaled. The scale is
    // applied here and not again below.
    const int pixelSize = fonts.FittedSize(text, {screenRect.width, screenRect.height}, scale);
    const GlTexture* label = fonts.Label(text.text, text.color, text.Bold(), text.richText, pixelSize);
    if (label == nullptr) {
        return;
    }
    const Vector2 size{static_cast<float>(label->Width()), static_cast<float>(label->Height())};
    const Vector2 at = TextPosition(text.alignment, screenRect, size);
    // The label's colours, alpha included, are in its texture.
    DrawQuad(Use(Textured), {at.x, at.y, size.x, size.y}, Color::White, label);
}

// Puts the variant for these features in use and points givenNow at its record. Variants are told
// apart by address, so this depends on programs.Get returning the same object for the same
// features.
const GlProgram& UiRenderer::Use(unsigned features) {
    const GlProgram& wanted = programs.Get(features);
    if (current != &wanted) {
        wanted.Use();
        current = &wanted;
        givenNow = &given[&wanted];
        // Each variant keeps its own values: the screen's size is set once a frame on each.
        if (std::ranges::find(readyThisFrame, &wanted) == readyThisFrame.end()) {
            glUniform2f(wanted.Uniform("uScreen"), screen.x, screen.y);
            // Unit 0 is the one Draw made active, where DrawQuad's textures are bound.
            glUniform1i(wanted.Uniform("uTexture"), 0);
            readyThisFrame.push_back(&wanted);
        }
    }
    return wanted;
}

// Sets one uniform if the program in use does not hold the value yet. The slot names the field of
// Given that remembers it, and an empty one differs from any value, so the first call goes
// through. The setter must write to the program last passed through Use, or the record would no
// longer match it.
template <class T, class Set>
void UiRenderer::Give(std::optional<T> Given::*slot, const T& value, Set&& set) {
    std::optional<T>& held = givenNow->*slot;
    if (held != value) {
        held = value;
        set(value);
    }
}

void UiRenderer::DrawQuad(const GlProgram& with, Rect screenRect, Color color, const GlTexture* texture) {
    Give(&Given::rect, screenRect,
         [&](Rect r) { glUniform4f(with.Uniform("uRect"), r.x, r.y, r.width, r.height); });
    Give(&Given::color, color, [&](Color c) { glUniform4f(with.Uniform("uColor"), c.r, c.g, c.b, c.a); });
    // Without a texture the last one stays bound, which does not show because such quads use
    // variants that do not sample.
    if (texture != nullptr && texture != boundTexture) {
        texture->Bind();
        boundTexture = texture;
    }
    // Vertices 0 to 3 become the corners (0, 0), (1, 0), (0, 1) and (1, 1), the order a strip
    // needs to cover the rectangle with two triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace ruckus
