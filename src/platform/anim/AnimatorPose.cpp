/*
 * Turns the keyed tracks of animator states into local positions and rotations of transforms. Bind
 * resolves bone paths to joints and records their rest poses; after that a frame runs Begin,
 * AddLayer once per layer from the lowest up, then Apply. Offsets and posed flags are parallel to
 * the joints vector, and index maps a bone path to positions in it. The current and previous
 * buffers are scratch space that AddLayer refills on each call.
 */
#include "platform/anim/AnimatorPose.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ruckus {

namespace {

void Reset(std::vector<char>& posed, size_t count) {
    posed.assign(count, 0);
}

} // namespace

void AnimatorPose::Bind(Transform& root, const AnimatorController& controller) {
    // Rest poses are read from the transforms as they stand, so joints bound earlier must first go
    // back to rest, or an animated pose would be recorded as the new rest.
    Unbind();
    for (const AnimatorLayer& layer : controller.layers) {
        for (const AnimatorState& state : layer.states) {
            for (const PoseTrack& track : state.tracks) {
                AddJoint(root, track.bone);
            }
            for (const BlendMotion& motion : state.motions) {
                for (const PoseTrack& track : motion.tracks) {
                    AddJoint(root, track.bone);
                }
            }
        }
    }
}

std::vector<Transform*> AnimatorPose::Resolve(Transform& root, std::string_view path) {
    if (path.empty()) {
        return {&root};
    }
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<Transform*> found;
    for (int i = 0; i < root.ChildCount(); ++i) {
        Transform& child = *root.GetChild(i);
        if (step != "*" && child.Name() != step) {
            continue;
        }
        if (rest.empty()) {
            found.push_back(&child);
        } else {
            std::ranges::copy(Resolve(child, rest), std::back_inserter(found));
        }
    }
    return found;
}

void AnimatorPose::AddJoint(Transform& root, const std::string& bone) {
    // Many states key the same bone; its joints are made once, so they share one rest pose.
    if (index.contains(bone)) {
        return;
    }
    const std::vector<Transform*> transforms = Resolve(root, bone);
    if (transforms.empty()) {
        Log::Warning("anim", "\"{}\": no bone \"{}\" below it to animate", root.Name(), bone);
    }
    // The entry is made even when nothing was found, so a missing bone is logged once per Bind and
    // its tracks are skipped later.
    std::vector<int>& joined = index[bone];
    for (Transform* transform : transforms) {
        joined.push_back(static_cast<int>(joints.size()));
        joints.push_back(
            Joint{Ref<Transform>(transform), transform->LocalPosition(), transform->LocalRotation()});
    }
}

// Begin clears the offsets and Apply writes the bare rest poses; both need the joints, so the
// lists are cleared last.
void AnimatorPose::Unbind() {
    Begin();
    Apply();
    joints.clear();
    index.clear();
}

const std::vector<int>& AnimatorPose::JointsOf(std::string_view bone) const {
    static const std::vector<int> none;
    const auto found = index.find(bone);
    return found != index.end() ? found->second : none;
}

void AnimatorPose::Begin() {
    pose.offsets.assign(joints.size(), Offset{});
    Reset(pose.posed, joints.size());
}

PoseKey AnimatorPose::Sample(const PoseTrack& track, float time, float length, bool loop) {
    const std::vector<PoseKey>& keys = track.keys;
    if (keys.empty()) {
        return {};
    }
    // A looping clip wraps, so time 2.3 in a clip of length 1 samples 0.3, and exactly 1 samples
    // 0. Otherwise the time stops at the clip's end.
    const float t =
        loop && length > 0.0f ? std::fmod(std::max(time, 0.0f), length) : std::clamp(time, 0.0f, length);
    if (t <= keys.front().time) {
        return keys.front();
    }
    // Finds the first key later than t, which relies on keys in ascending time. With rotations of
    // 38 at 0 and -38 at 0.5, t = 0.125 gives u = 0.25, eased = 0.15625 and a rotation of 26.125.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const PoseKey& a = keys[i - 1];
            const PoseKey& b = keys[i];
            const float span = b.time - a.time;
            const float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            // Eased in and out: the cartoon snap of a pose held and released.
            const float eased = u * u * (3.0f - 2.0f * u);
            return PoseKey{t, Vector3::LerpUnclamped(a.rotation, b.rotation, eased),
                           Vector3::LerpUnclamped(a.position, b.position, eased)};
        }
    }
    // Past the last key the pose holds. A loop does not ease back to its first key, so a seamless
    // one needs matching keys at both ends.
    return keys.back();
}

void AnimatorPose::AddTracks(const std::vector<PoseTrack>& tracks, const LayerSample& sample, float weight,
                             Sampled& out) const {
    for (const PoseTrack& track : tracks) {
        const std::vector<int>& bound = JointsOf(track.bone);
        if (bound.empty()) {
            continue;
        }
        const PoseKey key = Sample(track, sample.time, sample.state->length, sample.state->loop);
        for (const int joint : bound) {
            out.offsets[joint].rotation += key.rotation * weight;
            out.offsets[joint].position += key.position * weight;
            // Set whatever the weight is: the flag says that the state moves this joint, even if
            // its offset is zero.
            out.posed[joint] = 1;
        }
    }
}

void AnimatorPose::SampleState(const LayerSample& sample, Sampled& out) const {
    out.offsets.assign(joints.size(), Offset{});
    Reset(out.posed, joints.size());
    if (sample.state == nullptr) {
        return;
    }
    const std::vector<BlendMotion>& motions = sample.state->motions;
    if (motions.empty()) {
        AddTracks(sample.state->tracks, sample, 1.0f, out);
        return;
    }
    // The motions are in order of threshold (the animator sorts them when it checks its controller).
    size_t upper = 0;
    // With thresholds 0.5 and 1, a blend of 0.75 stops at upper = 1 and mixes both motions
    // equally. A blend of 0.5 or less gives upper = 0 and plays the first alone; one above 1 plays
    // the last alone.
    while (upper < motions.size() && motions[upper].threshold < sample.blend) {
        ++upper;
    }
    if (upper == 0 || upper == motions.size()) {
        AddTracks(motions[std::min(upper, motions.size() - 1)].tracks, sample, 1.0f, out);
        return;
    }
    const BlendMotion& low = motions[upper - 1];
    const BlendMotion& high = motions[upper];
    const float span = high.threshold - low.threshold;
    const float t = span > 0.0f ? (sample.blend - low.threshold) / span : 1.0f;
    // The weights add up to 1, so a joint keyed by just one of the motions gets that share of its
    // offset and rest for the remainder.
    AddTracks(low.tracks, sample, 1.0f - t, out);
    AddTracks(high.tracks, sample, t, out);
}

void AnimatorPose::AddLayer(const LayerSample& currentSample, const LayerSample& previousSample,
                            float weight) {
    SampleState(currentSample, current);
    const bool fading = previousSample.state != nullptr && weight < 1.0f;
    if (fading) {
        SampleState(previousSample, previous);
    }
    for (size_t i = 0; i < joints.size(); ++i) {
        // What the lower layers left here stands in for whichever side of the fade does not move
        // the joint. If the old state held 40 degrees, the new one leaves the joint out and the
        // layers below give 10, a weight of 0.25 yields 32.5.
        const Offset below = pose.offsets[i];
        const Offset now = current.posed[i] ? current.offsets[i] : below;
        if (!fading) {
            if (current.posed[i]) {
                pose.offsets[i] = now;
                pose.posed[i] = 1;
            }
            continue;
        }
        if (!current.posed[i] && !previous.posed[i]) {
            continue;
        }
        const Offset before = previous.posed[i] ? previous.offsets[i] : below;
        pose.offsets[i] = Offset{Vector3::LerpUnclamped(before.rotation, now.rotation, weight),
                                 Vector3::LerpUnclamped(before.position, now.position, weight)};
        pose.posed[i] = 1;
    }
}

void AnimatorPose::Apply() const {
    for (size_t i = 0; i < joints.size(); ++i) {
        Transform* transform = joints[i].transform.Get();
        if (transform == nullptr) {
            continue;
        }
        // After Bind and before the next Begin, offsets still has the size of the earlier binding,
        // so joints beyond it are treated as at rest.
        const Offset offset = i < pose.offsets.size() ? pose.offsets[i] : Offset{};
        transform->SetLocalPosition(joints[i].restPosition + offset.position);
        transform->SetLocalRotation(joints[i].restRotation * Quaternion::Euler(offset.rotation));
    }
}

} // namespace ruckus
