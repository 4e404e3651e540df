// A virtual X display of a test's own, for tests that press keys through the X
// server: other tests' game windows on the shared display never see those keys.
#pragma once
#include <string>

class PrivateXServer {
public:
    // Starts Xvfb on a free display and points DISPLAY (inherited by every child) at it.
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool running() const { return pid > 0; }
    // Ends the server under its clients, as a closed session does; DISPLAY keeps naming
    // it until the object is destroyed.
    void kill();

private:
    int pid = -1;
    bool displaySet = false;
    std::string previousDisplay;
};
