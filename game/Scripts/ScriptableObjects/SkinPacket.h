#pragma once
#include "ScriptableObjects/Packet.h"
#include "engine/render/AnimatorController.h"

// A character skin: nothing but the animation set the character runs while it is worn.
class SkinPacket : public Packet {
 public:
  SkinPacket() { packetType = PacketType::player; }
  qf::AnimatorControllerPtr animatorController;
};
