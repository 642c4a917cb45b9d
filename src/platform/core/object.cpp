/*
 * Keeps an object's place in the tree and its active state in step with the scene. Changes are
 * made to the local lists and flags first; once the object is awake, Scene::Wake or
 * Scene::ActiveChanged then runs the component callbacks.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name)
    : scene_(scene), transform_(*this), name_(std::move(name)) {}

Object::~Object() = default;

Component* Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component* attached = components_.back().get();
    // Until the object is awake its components only gather here; Scene::Build wakes them with
    // their batch.
    if (awake_ && !destroyed_) scene_.Wake(*this);
    return attached;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before parent_ changes, while it still reflects the old parent.
    Vec2 world = transform_.Position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) transform_.SetPosition(world);
    if (awake_) RefreshActive();
}

void Object::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

Object* Object::FindChild(std::string_view name) const {
    for (Object* child : children_) {
        if (!child->destroyed_ && child->name_ == name) return child;
    }
    return nullptr;
}

void Object::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) {
        activeSelf_ = destroyed_ ? activeSelf_ : active;
        return;
    }
    activeSelf_ = active;
    if (awake_) RefreshActive();
}

void Object::RefreshActive() {
    if (destroyed_) return;
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk here: a child that is switched off itself stays off,
    // without callbacks, when its parent comes on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_.ActiveChanged(*this);
}

}  // namespace engine
