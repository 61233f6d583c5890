#pragma once
// The backend player record's three requests as the tests ask them, from the three helpers on
// one object of a scene, as a screen would hold them.
#include <string>

#include "engine/core/GameObject.h"
#include "game/online/AddDataHelper.h"
#include "game/online/GetDataHelper.h"
#include "game/online/UpdateDataHelper.h"

namespace testing_support {

enum class RecordCall { Add, Update, Get };

// Inside a scene's builder.
inline void MakeRecordHelpers() {
    auto& go = engine::GameObject::Create("Backend");
    go.AddComponent<AddDataHelper>();
    go.AddComponent<UpdateDataHelper>();
    go.AddComponent<GetDataHelper>();
}

inline void AskRecord(RecordCall call, const std::string& fbId) {
    switch (call) {
    case RecordCall::Add:
        AddDataHelper::instance->AddNewPlayer();
        break;
    case RecordCall::Update:
        UpdateDataHelper::instance->UpdatePlayer();
        break;
    case RecordCall::Get:
        GetDataHelper::instance->GetPlayerAllData(fbId);
        break;
    }
}

} // namespace testing_support
