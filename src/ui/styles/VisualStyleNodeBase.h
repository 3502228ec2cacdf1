#pragma once
// A style node knows how to show every style id on its own targets. The style system skips a
// node with no targets; a node with targets needs an entry for every id that can be drawn.
#include "engine/core/Component.h"

namespace Framework::UI {

class VisualStyleNodeBase : public engine::Component {
public:
    virtual void ChangeVisual(int _id) = 0;
    // Number of targets.
    virtual int GetLength() const = 0;

protected:
    // Whether `_id` has an entry in a table of `count`; reports a scene error once per id.
    bool HasStyle(int _id, size_t count) const;
};

}  // namespace Framework::UI
