#pragma once
// A reward carried by a bonus cube, paid when the player lands on the cube. The coin reward of the
// level code implements it, so breaking a cube needs nothing from the level code.
class IBonusReward {
public:
    virtual ~IBonusReward() = default;
    virtual void GiveReward() = 0;
};
