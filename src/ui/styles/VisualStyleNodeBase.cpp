#include "ui/styles/VisualStyleNodeBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Framework::UI {

bool VisualStyleNodeBase::HasStyle(int _id, size_t count) const {
    if (_id >= 0 && static_cast<size_t>(_id) < count) return true;
    // A short style table is a scene error: the targets keep their look rather than crash.
    engine::Log::Error(fmt::format("\"{}\": style {} has no entry (the style table holds {})", gameObject()->Name(),
                                   _id, count));
    return false;
}

}  // namespace Framework::UI
