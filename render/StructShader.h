#pragma once
// The programs of the model passes: structures (with their slope, tunnel and
// underground variants), event objects, the constant-colour preview, trains,
// rail walls, trees and arrows, for the full and the simple render path.
#include "render/BaseShader.h"

class CStructShader : public CBaseShader {
public:
    // Slots, in load order. Vertex programs unless marked pixel.
    enum Program : uint8_t {
        kStructVS,                 // "StructVS.bin"
        kStructKoubaiVS,           // "StructKoubaiVS.bin" (slope track)
        kStructTunnelVS,           // "StructTunnelVS.bin"
        kStructSubwayVS,           // "StructSubwayVS.bin"
        kStructSimpleVS,           // "StructSimpleVS.bin"
        kStructKoubaiSimpleVS,     // "StructKoubaiSimpleVS.bin"
        kStructTunnelSimpleVS,     // "StructTunnelSimpleVS.bin"
        kStructSubwaySimpleVS,     // "StructSubwaySimpleVS.bin"
        kStructPS,                 // pixel "StructPS.bin"
        kStructCursorPS,           // pixel "StructCursorPS.bin"
        kEventObjectVS,            // "EventObjectVS.bin"
        kEventObjectSimpleVS,      // "EventObjectSimpleVS.bin"
        kEventObjectPS,            // pixel "EventObjectPS.bin"
        kEventObjectCursorPS,      // pixel "EventObjectCursorPS.bin"
        kStructConstPS,            // pixel "StructConstPS.bin"
        kStructConstSimpleVS,      // "StructConstSimpleVS.bin"
        kTrainVS,                  // "TrainVS.bin"
        kTrainSubwayVS,            // "TrainSubwayVS.bin"
        kTrainSimpleVS,            // "TrainSimpleVS.bin"
        kTrainSubwaySimpleVS,      // "TrainSubwaySimpleVS.bin"
        kTrainPS,                  // pixel "TrainPS.bin"
        kTrainCursorPS,            // pixel "TrainCursorPS.bin"
        kRailWallVS,               // "RailWallVS.bin"
        kRailWallSimpleVS,         // "RailWallSimpleVS.bin"
        kRailWallCursorSimpleVS,   // "RailWallCursorSimpleVS.bin"
        kRailWallPS,               // pixel "RailWallPS.bin"
        kRailWallCursorPS,         // pixel "RailWallCursorPS.bin"
        kTreeVS,                   // "TreeVS.bin"
        kTreeSimpleVS,             // "TreeSimpleVS.bin"
        kTreePS,                   // pixel "TreePS.bin"
        kTreeCursorPS,             // pixel "TreeCursorPS.bin"
        kAllowVS,                  // "AllowVS.bin" (arrows)
        kAllowCursorVS,            // "AllowCursorVS.bin"
        kProgramCount
    };

    ~CStructShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
    int Create(IShaderProgramSource* source) override;
    void Release() override;

    ShaderProgram* GetProgram(Program program) const { return m_Programs[program].get(); }

    // Set the programs of a structure or a train on the device (vertex, then
    // pixel). Full path: the structure or train vertex program with the
    // cursor pixel program while the cursor box is shown, the plain one
    // otherwise. Simple path: the simple vertex program and no pixel program,
    // whatever the cursor.
    void SetStructureShaders(bool cursor, bool fullPath) const;
    void SetTrainShaders(bool cursor, bool fullPath) const;

private:
    std::unique_ptr<ShaderProgram> m_Programs[kProgramCount];
};
