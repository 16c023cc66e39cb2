/*
 * Gives the mesh component's fields and shape values their text names, and keeps the current
 * engine's mesh list in step with the enabled components: enabling appends one, disabling erases
 * it, and Enabled hands out that same list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/ComponentType.h"
#include "platform/content/EnumType.h"
#include "platform/render/RenderLists.h"

namespace ruckus {

namespace {

const EnumType<PrimitiveType> primitiveTypes{"PrimitiveType",
                                             {{"Box", PrimitiveType::Box},
                                              {"Sphere", PrimitiveType::Sphere},
                                              {"Cylinder", PrimitiveType::Cylinder},
                                              {"Capsule", PrimitiveType::Capsule},
                                              {"Plane", PrimitiveType::Plane},
                                              {"Disc", PrimitiveType::Disc},
                                              {"Cone", PrimitiveType::Cone},
                                              {"Wedge", PrimitiveType::Wedge},
                                              {"Prism", PrimitiveType::Prism}}};

const ComponentType<MeshRenderer> type{
    "MeshRenderer",
    {Field("shape", &MeshRenderer::shape), Field("color", &MeshRenderer::color),
     Field("texture", &MeshRenderer::texture), Field("tiling", &MeshRenderer::tiling)}};

} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    // This is the live list, not a copy: enabling or disabling a renderer while looping over it
    // can invalidate the loop's iterators.
    return RenderLists::Current().meshes;
}

void MeshRenderer::OnEnable() {
    RenderLists::Current().meshes.push_back(this);
}

void MeshRenderer::OnDisable() {
    // Erases by pointer value and keeps the others in order. The list holds bare pointers, so an
    // entry that outlived its component would dangle.
    std::erase(RenderLists::Current().meshes, this);
}

} // namespace ruckus
