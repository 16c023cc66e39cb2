#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ruckus {

class Transform;

/// The joints an animator moves and the pose it gives them each frame. The joints are the bones
/// its states' tracks name, found below the animator's object when it is bound (a "*" in a path
/// stands for every child at that step: "Guns/*/Model" moves the model of each gun); each joint's
/// rest pose is taken then, and every frame writes rest pose plus the blended offsets, so a joint
/// that no state moves returns to rest.
class AnimatorPose {
public:
    /// Finds the joints of every state below root and takes their rest poses (logged: a bone that
    /// is not there).
    void Bind(Transform& root, const AnimatorController& controller);
    /// Puts every joint back at rest and forgets them.
    void Unbind();
    bool HasJoints() const { return !joints.empty(); }

    /// Starts a frame's pose: every joint at rest.
    void Begin();
    /// Lays a layer's state over the layers before it. During a cross-fade, previous is the state
    /// left and weight how far the fade has come (0 to 1); blend values are the states' blend
    /// parameters.
    struct LayerSample {
        const AnimatorState* state = nullptr;
        float time = 0.0f;
        float blend = 0.0f;
    };
    void AddLayer(const LayerSample& current, const LayerSample& previous, float weight);
    /// Writes the pose to the joints.
    void Apply() const;

    /// The offset of a clip's track at time seconds into a state of that length.
    static PoseKey Sample(const PoseTrack& track, float time, float length, bool loop);

private:
    struct Joint {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
    };
    struct Offset {
        Vector3 rotation;
        Vector3 position;
    };
    struct Sampled {
        std::vector<Offset> offsets;
        std::vector<char> posed;
    };

    void SampleState(const LayerSample& sample, Sampled& out) const;
    void AddTracks(const std::vector<PoseTrack>& tracks, const LayerSample& sample, float weight,
                   Sampled& out) const;
    const std::vector<int>& JointsOf(std::string_view bone) const;
    void AddJoint(Transform& root, const std::string& bone);
    /// The transforms a path names below root, "*" steps included.
    static std::vector<Transform*> Resolve(Transform& root, std::string_view path);

    std::vector<Joint> joints;
    std::map<std::string, std::vector<int>, std::less<>> index;
    Sampled pose;
    Sampled current;
    Sampled previous;
};

} // namespace ruckus
