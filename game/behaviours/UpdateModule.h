// The behaviour interface: start once, update every frame, and contact reports
// from the physics step. Partners are told apart by name, in four-slot tables.
#pragma once
#include <cstdint>

namespace spdlog { class logger; }
class GameObject;

class UpdateModule {
public:
    static constexpr int kPartnerSlots = 4;

    UpdateModule();
    virtual ~UpdateModule() = default;

    virtual void start() = 0;
    virtual void update() = 0;
    virtual void onCollisionEnter(GameObject* partner) {}
    virtual void onCollisionStay(GameObject* partner) {}
    virtual void onCollisionExit(GameObject* partner) {}

    // Run before update every frame: partners not reported in the last step get onCollisionExit.
    void processContactExits();

    static int findPartner(const GameObject* partner, GameObject* const table[kPartnerSlots]);
    static int addPartner(GameObject* partner, GameObject* table[kPartnerSlots]);
    static int removePartner(const GameObject* partner, GameObject* table[kPartnerSlots]);

    GameObject* owner = nullptr;
    spdlog::logger* logger;
    bool contactsEnabled = false;
    int32_t touchingCount = 0;
    int32_t contactsThisStep = 0;
    GameObject* touching[kPartnerSlots] = {};
    GameObject* touchedThisStep[kPartnerSlots] = {};
};
