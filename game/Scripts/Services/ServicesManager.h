#pragma once

// Front of the platform's game services: sign-in, leaderboards and the cloud saved game.
// Only the cloud-save entry exists so far; it does nothing yet.
class ServicesManager {
public:
    // The live manager, or nullptr when none was created (callers must cope with both).
    static ServicesManager* instance;

    // saving = true: upload the current local save to the cloud; false: read the cloud copy and
    // adopt it. Not yet connected to a platform: returns at once.
    void OpenCloudSave(bool saving);
};
