/*
 * Turns the first animation of an assimp scene into host keys. The constructor indexes that
 * animation's channels by node name, channel() finds the one for a node, and add_keys converts
 * each key's time to host ticks and its value into the node's frame. add_keys also records the
 * earliest and latest key times, which the caller reads afterwards to set the animation range.
 */
#include "standin/readers/assimp_import_animation.h"

#include <algorithm>
#include <cmath>

#include <assimp/anim.h>
#include <assimp/scene.h>

#include "standin/host/node.h"
#include "standin/readers/assimp_import_transform.h"

namespace standin::assimp_import {

namespace {

// Host time units per second. A key at tick 50 of a 25-ticks-per-second animation lies at 2 s,
// which is 9600 host ticks.
constexpr double kHostTicksPerSecond = 4800.0;

}  // namespace

AnimationImporter::AnimationImporter(const aiScene& ai) {
    // Without an animation the channel map stays empty, so channel() returns null for every node.
    if (ai.mNumAnimations == 0 || ai.mAnimations == nullptr || ai.mAnimations[0] == nullptr) {
        return;
    }
    animation_ = ai.mAnimations[0];
    // A rate of zero or below keeps the 25 default, so host_time never divides by zero.
    if (animation_->mTicksPerSecond > 0.0) {
        ticks_per_second_ = animation_->mTicksPerSecond;
    }
    for (unsigned i = 0; i < animation_->mNumChannels; ++i) {
        const aiNodeAnim* c = animation_->mChannels[i];
        if (c != nullptr) {
            // emplace keeps the first channel when two channels name the same node.
            channels_.emplace(std::string(c->mNodeName.data, c->mNodeName.length), c);
        }
    }
}

const aiNodeAnim* AnimationImporter::channel(const std::string& node_name) const {
    const auto it = channels_.find(node_name);
    return it == channels_.end() ? nullptr : it->second;
}

host::TimeValue AnimationImporter::host_time(double ticks) const {
    const double t = std::round(ticks / ticks_per_second_ * kHostTicksPerSecond);
    // NaN, for example from an infinite tick divided by an infinite rate, fails self-comparison
    // and becomes time 0.
    if (!(t == t)) {
        return 0;
    }
    // Keeps every key time strictly between the two infinity values that first_key_time and
    // last_key_time report before any key.
    const double lo = static_cast<double>(host::kTimeNegInfinity) + 1.0;
    const double hi = static_cast<double>(host::kTimePosInfinity) - 1.0;
    return static_cast<host::TimeValue>(std::clamp(t, lo, hi));
}

void AnimationImporter::note_key_time(host::TimeValue t) {
    first_time_ = std::min(first_time_, t);
    last_time_ = std::max(last_time_, t);
}

void AnimationImporter::add_keys(const aiNodeAnim& channel, Node& node,
                                 const host::Matrix3& after) {
    const bool moved = !is_identity(after);
    // Only the rotation part of after, since rotation keys must not pick up its translation.
    const host::Matrix3 turn(after.row(0), after.row(1), after.row(2), host::Point3());
    for (unsigned i = 0; i < channel.mNumPositionKeys; ++i) {
        const aiVectorKey& k = channel.mPositionKeys[i];
        const host::TimeValue t = host_time(k.mTime);
        // Position keys take the full transform after. Scale keys below take none of it.
        node.add_position_key(t, to_point3(k.mValue) * after);
        note_key_time(t);
    }
    for (unsigned i = 0; i < channel.mNumRotationKeys; ++i) {
        const aiQuatKey& k = channel.mRotationKeys[i];
        const host::TimeValue t = host_time(k.mTime);
        Quat q = to_quat(k.mValue);
        // Skips the matrix round trip when after is the identity.
        if (moved) {
            q = Quat::from_matrix(to_matrix(q) * turn);
        }
        node.add_rotation_key(t, q);
        note_key_time(t);
    }
    for (unsigned i = 0; i < channel.mNumScalingKeys; ++i) {
        const aiVectorKey& k = channel.mScalingKeys[i];
        const host::TimeValue t = host_time(k.mTime);
        node.add_scale_key(t, to_point3(k.mValue));
        note_key_time(t);
    }
}

}  // namespace standin::assimp_import
