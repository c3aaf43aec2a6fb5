/*
 * A test component that turns the world's calls into text, so a test can compare their order; each
 * hook passes its own name to Note, which adds the object's name in front.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

// Writes "<object>.<hook>" into a shared journal for every hook the world calls.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : m_journal(journal) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { m_journal.push_back(GetGameObject().Name() + "." + hook); }
    // Not owned: the vector must outlive the recorder, whose last entry comes from OnDestroy.
    std::vector<std::string>& m_journal;
};
