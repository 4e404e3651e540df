/*
 * The physics step records each partner it reports in touchedThisStep. Each frame,
 * processContactExits compares that table with touching, reports exits and clears the step table.
 * The slot helpers return a slot index, or -1 when the partner is absent or the table is full.
 */
#include "behaviours/UpdateModule.h"

#include "core/Logging.h"
#include "world/GameObject.h"

UpdateModule::UpdateModule() : logger(&mainLogger()) {}

void UpdateModule::processContactExits() {
    if (!contactsEnabled) return;

    // Removing only nulls a slot of the fixed array, so the loop keeps visiting the remaining
    // slots.
    for (GameObject* partner : touching) {
        if (partner && findPartner(partner, touchedThisStep) == -1) {
            onCollisionExit(partner);
            removePartner(partner, touching);
            --touchingCount;
        }
    }
    // Cleared only after the comparison, so the next step starts from an empty table.
    contactsThisStep = 0;
    for (GameObject*& slot : touchedThisStep) slot = nullptr;
}

// Partners are matched by name, not identity: two objects called alike are one partner.
int UpdateModule::findPartner(const GameObject* partner, GameObject* const table[kPartnerSlots]) {
    for (int i = 0; i < kPartnerSlots; ++i) {
        if (table[i] && table[i]->name == partner->name) return i;
    }
    return -1;
}

int UpdateModule::addPartner(GameObject* partner, GameObject* table[kPartnerSlots]) {
    for (int i = 0; i < kPartnerSlots; ++i) {
        if (!table[i]) {
            table[i] = partner;
            return i;
        }
    }
    // All four slots are taken: the partner is not recorded.
    return -1;
}

int UpdateModule::removePartner(const GameObject* partner, GameObject* table[kPartnerSlots]) {
    const int slot = findPartner(partner, table);
    if (slot != -1) table[slot] = nullptr;
    return slot;
}
