// Contact dispatch after each physics step and the partner bookkeeping that
// turns missing reports into exits, with boxes on a static floor.
#include <gtest/gtest.h>

#include "world_helpers.h"

namespace {

using worldtest::PhysicsWorldTest;
using worldtest::RecordingModule;

class WorldContacts : public PhysicsWorldTest {
protected:
    // A 40 x 1 x 40 slab whose top face is y = 0.
    GameObject* makeFloor(UpdateModule* module) { return makeBox("floor", {0, -0.5f, 0}, {40, 1, 40}, 0.0f, module); }
    // A unit box already sunk 1 cm into the floor, so the first step reports it.
    GameObject* makeRestingBox(const std::string& name, float x, UpdateModule* module = nullptr) {
        // Half extent 0.5 at y = 0.49 puts the bottom face at -0.01, below the floor's top at y =
        // 0.
        return makeBox(name, {x, 0.49f, 0}, {1, 1, 1}, 1.0f, module);
    }
    // Runs frames until the module has seen a call (at most a few seconds of play).
    void runUntilCalled(const RecordingModule& module) {
        // Returns at the first recorded call; after 600 frames it gives up, and the caller's
        // assertion reports the failure.
        for (int i = 0; i < 600 && module.calls.empty(); ++i) runFrame();
    }
    // Zeroing velocity and gravity leaves the body hanging at its new place, so it does not fall
    // back onto the floor during the frames that follow.
    static void moveBodyTo(GameObject& o, btVector3 position) {
        btTransform pose = o.rigidBody->getWorldTransform();
        pose.setOrigin(position);
        o.rigidBody->setWorldTransform(pose);
        o.rigidBody->setLinearVelocity(btVector3(0, 0, 0));
        o.rigidBody->setGravity(btVector3(0, 0, 0));
    }
};

TEST_F(WorldContacts, FallingBoxEntersOnceThenStays) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    makeFloor(&floorModule);
    makeBox("crate", {0, 3, 0}, {1, 1, 1}, 1.0f);

    runUntilCalled(floorModule);
    ASSERT_FALSE(floorModule.calls.empty()) << "the box never reached the floor";
    EXPECT_EQ(floorModule.calls.front(), "enter:crate");
    EXPECT_GE(GameState::getInstance().frameCount, 3u);

    // Sixty more frames give exactly sixty more stays: one report per default frame, however many
    // points the box rests on.
    const int before = floorModule.count("stay:crate");
    for (int i = 0; i < 60; ++i) runFrame();
    EXPECT_EQ(floorModule.count("enter:crate"), 1);
    // Several points per resting step, but one report per partner and step.
    EXPECT_EQ(floorModule.count("stay:crate") - before, 60);
    EXPECT_EQ(floorModule.count("exit:crate"), 0);
    // The one partner sits in the first slot of the touching table.
    EXPECT_EQ(floorModule.touchingCount, 1);
    EXPECT_EQ(floorModule.touching[0]->name, "crate");
}

TEST_F(WorldContacts, BothSidesAreToldAboutEachOther) {
    RecordingModule floorModule, boxModule;
    floorModule.contactsEnabled = boxModule.contactsEnabled = true;
    makeFloor(&floorModule);
    makeRestingBox("crate", 0, &boxModule);
    // Set before the first frame, as in each resting-box test below; from this count on, the very
    // first frame already reports the box.
    GameState::getInstance().frameCount = 2;
    runFrame();
    EXPECT_EQ(floorModule.count("enter:crate"), 1);
    EXPECT_EQ(boxModule.count("enter:floor"), 1);
    // After a single frame with a single partner, each report made this step has been counted
    // once.
    EXPECT_EQ(floorModule.contactsThisStep, static_cast<int>(floorModule.calls.size()));
}

TEST_F(WorldContacts, ExitArrivesAtTheStartOfTheFrameAfterTheFirstMissingStep) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    makeFloor(&floorModule);
    GameObject* box = makeRestingBox("crate", 0);
    GameState::getInstance().frameCount = 2;

    runFrame();  // frame N: enter
    runFrame();  // frame N+1: still touching
    ASSERT_EQ(floorModule.count("enter:crate"), 1);

    moveBodyTo(*box, btVector3(0, 50, 0));
    // The step of this frame no longer sees the box, but exits are worked out only before the next
    // update, so the table still lists it.
    runFrame();  // frame N+2: its step no longer reports the box
    EXPECT_EQ(floorModule.count("exit:crate"), 0);
    EXPECT_EQ(floorModule.touchingCount, 1);

    // Frame N+3: the bookkeeping before update notices the silence.
    floorModule.processContactExits();
    EXPECT_EQ(floorModule.calls.back(), "exit:crate");
    EXPECT_EQ(floorModule.count("exit:crate"), 1);
    EXPECT_EQ(floorModule.touchingCount, 0);
    // The freed slot is set to null in place; the remaining slots are not moved up.
    EXPECT_EQ(floorModule.touching[0], nullptr);
}

// Two different objects that share one name: partners are matched by name, not by pointer.
TEST_F(WorldContacts, TwoPartnersWithTheSameNameCountAsOne) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    makeFloor(&floorModule);
    makeRestingBox("crate", -3);
    GameObject* second = makeRestingBox("crate", 3);
    GameState::getInstance().frameCount = 2;

    runFrame();
    EXPECT_EQ(floorModule.count("enter:crate"), 1);
    // The second crate's contact in the same step counts as the partner already entered, not as a
    // stay.
    EXPECT_EQ(floorModule.count("stay:crate"), 0) << "one report per name and step";
    EXPECT_EQ(floorModule.touchingCount, 1);

    // One of them leaves while the other stays: the name is still touching, so no exit.
    moveBodyTo(*second, btVector3(3, 50, 0));
    for (int i = 0; i < 5; ++i) runFrame();
    EXPECT_EQ(floorModule.count("exit:crate"), 0);
    EXPECT_EQ(floorModule.touchingCount, 1);
}

TEST_F(WorldContacts, AFifthPartnerWaitsOutsideFullTablesAndEntersWhenASlotIsFree) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    makeFloor(&floorModule);
    const char* names[] = {"a", "b", "c", "d", "e"};
    std::vector<GameObject*> boxes;
    // The boxes rest at x = -8, -4, 0, 4 and 8, four units apart, so they touch only the floor.
    for (int i = 0; i < 5; ++i) boxes.push_back(makeRestingBox(names[i], -8.0f + 4.0f * i));
    GameState::getInstance().frameCount = 2;

    runFrame();
    // Each box rests on several points; each is reported once, and the fifth not at all.
    EXPECT_EQ(floorModule.calls.size(), 4u);
    EXPECT_EQ(floorModule.count("enter:e"), 0);
    EXPECT_EQ(floorModule.touchingCount, 4);
    EXPECT_EQ(floorModule.contactsThisStep, 4);
    for (GameObject* slot : floorModule.touching) EXPECT_NE(slot, nullptr);

    for (int i = 0; i < 5; ++i) runFrame();
    EXPECT_EQ(floorModule.count("exit:a") + floorModule.count("exit:e"), 0) << "nobody leaves who still touches";

    // First frame: the step misses box a. Second frame: the exit frees its slot at the start, and
    // that frame's step then enters box e. The third frame only makes sure nothing else changes.
    moveBodyTo(*boxes[0], btVector3(-8, 50, 0));
    for (int i = 0; i < 3; ++i) runFrame();
    EXPECT_EQ(floorModule.count("exit:a"), 1);
    EXPECT_EQ(floorModule.count("enter:e"), 1);
    EXPECT_EQ(floorModule.touchingCount, 4);
}

TEST_F(WorldContacts, ModuleWithContactsDisabledSeesNothingWhileTheOtherSideIsReported) {
    RecordingModule floorModule, boxModule;
    boxModule.contactsEnabled = true;
    makeFloor(&floorModule);
    makeRestingBox("crate", 0, &boxModule);
    GameState::getInstance().frameCount = 2;

    // With contacts off, the floor module gets no reports and its counters and tables stay empty,
    // while the box module still hears of the floor.
    for (int i = 0; i < 3; ++i) runFrame();
    EXPECT_EQ(boxModule.count("enter:floor"), 1);
    EXPECT_TRUE(floorModule.calls.empty());
    EXPECT_EQ(floorModule.touchingCount, 0);
    EXPECT_EQ(floorModule.contactsThisStep, 0);
    for (int i = 0; i < UpdateModule::kPartnerSlots; ++i) {
        EXPECT_EQ(floorModule.touching[i], nullptr);
        EXPECT_EQ(floorModule.touchedThisStep[i], nullptr);
    }
}

// A body the game did not make: no user pointer.
struct StrangerBody {
    // A unit box at y = 0.49, sunk into the floor like the resting boxes above, so it makes
    // contact on the first step.
    explicit StrangerBody(float x) : shape(btVector3(0.5f, 0.5f, 0.5f)) {
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(x, 0.49f, 0));
        motion.setWorldTransform(pose);
        btVector3 inertia;
        shape.calculateLocalInertia(1.0f, inertia);
        body = std::make_unique<btRigidBody>(1.0f, &motion, &shape, inertia);
    }
    btBoxShape shape;
    btDefaultMotionState motion;
    // Members are destroyed in reverse order, so the body goes before the motion state and shape
    // it points to.
    std::unique_ptr<btRigidBody> body;
};

TEST_F(WorldContacts, BodyWithoutObjectIsReportedToNobody) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    // One stranger joins the world before the floor and one after, so each
    // takes a turn as the first and as the second body of its manifold.
    StrangerBody before(-3), after(3);
    world().addRigidBody(before.body.get());
    makeFloor(&floorModule);
    world().addRigidBody(after.body.get());

    GameState::getInstance().frameCount = 2;
    for (int i = 0; i < 3; ++i) runFrame();
    const btDispatcher& dispatcher = *world().getDispatcher();
    // One manifold per stranger with the floor; at x = -3 and 3 the strangers do not touch each
    // other.
    ASSERT_EQ(dispatcher.getNumManifolds(), 2);
    bool strangerFirst = false, strangerSecond = false;
    for (int i = 0; i < 2; ++i) {
        // getManifoldByIndexInternal is not const, hence the const_cast.
        const btPersistentManifold* m = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        EXPECT_GT(m->getNumContacts(), 0);
        strangerFirst |= m->getBody0()->getUserPointer() == nullptr;
        strangerSecond |= m->getBody1()->getUserPointer() == nullptr;
    }
    EXPECT_TRUE(strangerFirst && strangerSecond);
    // The floor's contacts are all with strangers, on either side of their manifolds, and none of
    // them is reported.
    EXPECT_TRUE(floorModule.calls.empty());
    // Both bodies leave the world before the test ends; the world outlives these objects and would
    // otherwise keep pointers to destroyed bodies.
    world().removeRigidBody(before.body.get());
    world().removeRigidBody(after.body.get());
}

TEST_F(WorldContacts, ZeroDeltaTimeStillWalksTheContactsOfTheLastStep) {
    RecordingModule floorModule;
    floorModule.contactsEnabled = true;
    makeFloor(&floorModule);
    makeRestingBox("crate", 0);
    GameState::getInstance().frameCount = 2;
    runFrame();
    const size_t before = floorModule.calls.size();

    // A frame of zero time walks the contacts the last step left, so stays are reported again,
    // with no second enter and no exit.
    runFrame(0.0f);
    EXPECT_GT(floorModule.calls.size(), before);
    EXPECT_EQ(floorModule.count("enter:crate"), 1);
    EXPECT_EQ(floorModule.count("exit:crate"), 0);
}

TEST(WorldPartnerTables, PartnersAreFoundAndRemovedByNameAndAddedWithoutACheck) {
    GameObject a, b, alsoA, c, d;
    a.name = "a";
    b.name = "b";
    alsoA.name = "a";
    c.name = "c";
    d.name = "d";
    GameObject* table[UpdateModule::kPartnerSlots] = {};

    // An empty table finds nothing and returns -1.
    EXPECT_EQ(UpdateModule::findPartner(&a, table), -1);
    EXPECT_EQ(UpdateModule::addPartner(&a, table), 0);
    EXPECT_EQ(UpdateModule::addPartner(&alsoA, table), 1);  // no look for an equal entry
    EXPECT_EQ(UpdateModule::findPartner(&alsoA, table), 0);  // the first match wins
    EXPECT_EQ(UpdateModule::addPartner(&b, table), 2);
    EXPECT_EQ(UpdateModule::addPartner(&c, table), 3);
    EXPECT_EQ(UpdateModule::addPartner(&d, table), -1);  // full

    // Removal looks up by name, so alsoA removes the entry of a in slot 0 and the other "a" in
    // slot 1 stays.
    EXPECT_EQ(UpdateModule::removePartner(&alsoA, table), 0);
    EXPECT_EQ(table[0], nullptr);
    EXPECT_EQ(UpdateModule::findPartner(&a, table), 1);
    EXPECT_EQ(UpdateModule::addPartner(&d, table), 0);  // the freed slot is reused
    EXPECT_EQ(UpdateModule::removePartner(&d, table), 0);
    // A second removal finds nothing and returns -1.
    EXPECT_EQ(UpdateModule::removePartner(&d, table), -1);

    GameObject upper;
    upper.name = "A";
    EXPECT_EQ(UpdateModule::findPartner(&upper, table), -1);  // case matters
}

// Exits come only for partners missing from touchedThisStep: leaves in slot 0 goes, stays in slot
// 2 is kept.
TEST(WorldPartnerTables, ContactExitsOnlyForPartnersNotTouchedThisStep) {
    RecordingModule module;
    GameObject stays, leaves;
    stays.name = "stays";
    leaves.name = "leaves";
    module.touching[0] = &leaves;
    module.touching[2] = &stays;
    module.touchingCount = 2;
    module.touchedThisStep[0] = &stays;
    module.contactsThisStep = 3;

    // With contacts disabled even the step counter and the touchedThisStep table are left as they
    // were.
    module.processContactExits();  // disabled: nothing changes
    EXPECT_TRUE(module.calls.empty());
    EXPECT_EQ(module.contactsThisStep, 3);
    EXPECT_EQ(module.touchedThisStep[0], &stays);

    module.contactsEnabled = true;
    module.processContactExits();
    EXPECT_EQ(module.calls, std::vector<std::string>{"exit:leaves"});
    EXPECT_EQ(module.touching[0], nullptr);
    // The kept partner stays in slot 2; the table is not compacted.
    EXPECT_EQ(module.touching[2], &stays);
    EXPECT_EQ(module.touchingCount, 1);
    EXPECT_EQ(module.contactsThisStep, 0);
    // Every slot of touchedThisStep is cleared, ready for the next step.
    for (GameObject* slot : module.touchedThisStep) EXPECT_EQ(slot, nullptr);
}

TEST(WorldPartnerTables, ModulesLogToTheMainLogger) {
    RecordingModule module;
    // A new module logs to the logger named "main", has no owner and starts with contacts
    // disabled.
    EXPECT_EQ(module.logger, &mainLogger());
    EXPECT_EQ(module.logger->name(), "main");
    EXPECT_EQ(module.owner, nullptr);
    EXPECT_FALSE(module.contactsEnabled);
}

}  // namespace
