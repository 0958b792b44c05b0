#pragma once
// The graphics library object: everything of the renderer that is not a
// world object. It owns the four shader sets, the 2D sprite effect and the
// simple-geometry effect, the texture tables of the 106 resource packages,
// the seven bitmap fonts, the sun light, the render target of the structure
// preview and the scene renderer, and it draws the program's 2D interface.
// The start-up makes one after the graphics device and the shader archive
// and stores it in g_pGLib; the exit deletes it.
#include "Common/CEffect2D.h"
#include "Common/CRenderTargetTexture.h"
#include "Common/CSimpleShaders.h"
#include "Common/CTextureTable.h"
#include "math/Point3D.h"
#include "math/VectorTypes.h"
#include "render/ModelTexture.h"
#include "render/ParticleSystem.h"
#include "render/Renderer.h"
#include "render/ResourcePackageNames.h"
#include "render/ShaderSets.h"
#include "render/BitmapFontSetup.h"
#include "render/SpriteFontSink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CCamera;
class CXModel;
struct TerrainTileList;

// Error codes of the start-up beside those the Parts of the library set
// themselves (6 to 9 by the shader sets, 15 and 29 by the fonts).
constexpr int32_t kSimpleShadersErrorCode = 13;
constexpr int32_t kSpriteEffectErrorCode = 14;
constexpr int32_t kTexturePackagesErrorCode = 23;
constexpr int32_t kTextureArchiveErrorCode = 24;
// The renderer's streamed buffers (its index buffer of 32,767 indices among
// them) or its solid-colour texture could not be made.
constexpr int32_t kRendererErrorCode = 21;
// The render target of the structure preview (with its own depth surface)
// could not be made.
constexpr int32_t kPreviewTargetErrorCode = 4;

// The archives of the resource packages.
constexpr const char* kTexturePackageArchive = "Data\\xpr.bin";
// Package 1 lives in an archive of its own, named after it.
constexpr const char* kTexturePackageArchiveFormat = "Data\\%s.bin";
constexpr int kTexturePackageIndex = 1;
// The sky package keeps one level of its textures.
constexpr int kSkyPackageIndex = 7;
// The two textures of package 0 the particle systems draw with.
constexpr const char* kWeatherTextureName = "snow.tga";
constexpr const char* kWarningLightTextureName = "keikoku.tga";

// Size of the structure preview target and of the preview image drawn from
// it, in pixels.
constexpr int kPreviewImageSize = 320;
// Side of the thumbnails ShrinkTexture makes.
constexpr uint32_t kThumbnailSize = 128;

// A sprite quad: the corners top-left, top-right, bottom-left, bottom-right
// in screen pixels with their texture coordinates.
struct SpriteQuad {
    float X[4];
    float Y[4];
    float U[4];
    float V[4];
};

class CParticleSystem2;

class GLib : public IModelTextureTables {
public:
    // Everything empty: no device resource is made. The simple shaders and
    // the renderer are constructed; g_pSimpleShaders points at the former.
    GLib();
    // Release, then the renderer goes.
    ~GLib() override;
    GLib(const GLib&) = delete;
    GLib& operator=(const GLib&) = delete;

    // The start-up's ten steps on the device and the shader archive: 1 on
    // success, 0 with the program's error code set (13 simple-geometry
    // effect, 14 sprite effect, 6 to 9 a shader set, 34 or 21 the renderer,
    // 15 or 29 the bitmap fonts, 4 the preview target).
    int Init();
    // Releases everything made so far; safe on a partly built object and
    // twice.
    void Release();

    // The sprite effect from "SpriteShaders.fx" of the shader archive. 1 or
    // 0; the object stays stored on failure.
    int CreateSpriteEffect();
    // The four shader sets; 0 with error 6, 7, 8 or 9 at the first that
    // fails (those made so far stay).
    int CreateShaders();
    void ReleaseShaders();
    // The program's default device states; after Init and after every device
    // reset.
    void ResetRenderStates();

    // The 106 resource packages from "Data\xpr.bin" and package 1 from its
    // own archive; 0 with error 23 or 24 when an archive does not open. A
    // package that is missing or fails stays null without an error.
    int LoadResourcePackages();
    void ReleaseResourcePackages();

    // The seven bitmap fonts are loaded by Init through the font set-up
    // (InitBitmapFonts); this releases them.
    void ReleaseBitmapFonts();

    // 2D drawing in screen pixels through the sprite effect. Every call
    // leaves the effect closed; without the effect nothing is drawn.
    //
    // One line of text at (x, y) in the current bitmap font; the colour
    // becomes the current text colour. Nothing without a current font.
    void DrawText(int32_t x, int32_t y, const char16_t* text, uint32_t colour);
    // Word-wrapped text aligned in the rectangle, in the colour; the text
    // colour returns to the current one afterwards.
    void DrawTextInRect(const TextRect& rect, const char16_t* text, int alignment, uint32_t colour);
    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    // The outline on the rectangle's outermost pixels.
    void FrameRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    // The whole texture (the white one when none) modulated by the colour.
    void DrawImage(GfxTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
    // The texture as it is, 320 x 320 pixels.
    void DrawPreviewImage(GfxTexture* texture, int32_t x, int32_t y);
    // The rectangle scaled about the pivot and turned by the angle.
    void DrawRotatedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX, int32_t pivotY,
                           float angle, float scale, GfxTexture* texture, uint32_t colour);
    // The same with a scale of each axis and the texture flipped (flags 0
    // or 1).
    void DrawRotatedSpriteMirrored(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX,
                                   int32_t pivotY, float angle, float scaleX, float scaleY, int verticalFlip,
                                   GfxTexture* texture, uint32_t colour, int horizontalFlip);
    // Draws the source (the white texture when none) into a new 128 x 128
    // texture owned by the caller and stores it in `destination`; null when
    // the render target or the texture cannot be made.
    void ShrinkTexture(GfxTexture** destination, GfxTexture* source);
    // The set-up of the textured sprites: colour, texture (or white),
    // technique 5, effect begun.
    void BeginTexturedSprite(GfxTexture* texture, uint32_t colour);

    // A world point through the world matrix and the renderer's view and
    // projection into the interface's screen: pixel x, y and depth 0..1.
    Vector4* WorldToScreen(Vector4* out, const Matrix4& world, const Vector4& point) const;
    // Loads an X-file model held in memory with its textures resolved in a
    // resource package (-1 none) and a fallback package (-1 none).
    int LoadModel(CXModel* model, int packageIndex, int fallbackPackageIndex, const void* bytes, size_t size);
    // The same with an explicit texture table (none: no switch) and the
    // fallback package 2.
    int LoadModelWithTextures(CXModel* model, CTextureTable* table, const void* bytes, size_t size,
                              const char* directory);
    // The 3D world of a frame through the renderer, lit from the sun: light
    // point A at the camera's distance from its target toward the sun, B the
    // target.
    void RenderScene(const CCamera& camera, const TerrainTileList* tiles);
    // The structure preview's render target: BeginPreviewTarget sets the
    // preview states, saves the renderer's view and projection, begins the
    // target (cleared to 0x7F000818, depth 1.0) and loads the fixed preview
    // lights and the structure programs (full or simple path);
    // EndPreviewTarget ends it and restores the saved view and projection.
    // They come in pairs, before the frame's own 3D drawing.
    void BeginPreviewTarget();
    void EndPreviewTarget();
    // One model with its world matrix drawn into the preview target as the
    // camera sees it, lit from the light's position toward its target.
    void RenderModelPreview(const CCamera& camera, const CLight& light, CXModel* model, const Matrix4& world);
    // Between BeginPreviewTarget and EndPreviewTarget: one model's transform,
    // eye and light constants for the camera and the light, the model
    // material callback (the preview's on the simple path), and its frames.
    void DrawPreviewModel(const CCamera& camera, const CLight& light, CXModel* model, const Matrix4& world);
    // The two light points of the scene: A at the camera's distance from its
    // target toward the sun (the sun's angles through a normalised
    // quaternion), B the camera's target.
    static void ComputeSceneLightPoints(const CCamera& camera, const CLight& sun, Vector3* lightA, Vector3* lightB);
    // Places the sun for the time of day (the game clock's, or the fixed one
    // of option 26), sets the daytime flag and the light colours.
    void UpdateSunLight(const CCamera& camera);
    // The renderer's sky, sun, ambient and fog values of the time of day.
    void UpdateLightColors(const CCamera& camera);

    // The two particle systems: the weather particles and the light points
    // (the program's light-point system), both entered in the device-object
    // list with their rings of buffers, and the point vertex declaration.
    void CreateParticleSystems();
    void ReleaseParticleSystems();
    // One running frame of each system; `timeStep` is the frame's game time
    // in seconds at the default speed. Nothing while a system is absent.
    void UpdateWeatherParticles(float timeStep);
    void UpdateLightPoints(float timeStep);
    // The weather particles as they were built for `input`, for a frame
    // whose outside state comes from elsewhere (the tests).
    void UpdateWeatherParticles(float timeStep, const ParticleFrameInput& input);
    // The weather particles' frame input: the scene camera, the options, the
    // speed setting, the far distance (through its hook), the terrain and
    // the weather. The running frame's update adds the sparkle slot.
    static ParticleFrameInput MakeWeatherParticleInput(const CCamera& camera);
    // The particle pass: weather points, then the rain streaks; then the
    // light points. Nothing without the system, its buffer or its programs.
    void DrawWeatherParticles(const CCamera& camera);
    void DrawLightPoints(const CCamera& camera);
    // The largest weather point the pass asks for at a back buffer width,
    // before the device's limit: 150, times 1.25 x width / 1280 above 1280.
    static float WeatherMaxPointSize(uint32_t backBufferWidth);
    // The device's largest point size (0 when unknown).
    static float DeviceMaxPointSize();
    CParticleSystem* GetWeatherParticles() const { return m_pWeatherParticles.get(); }
    CParticleSystem2* GetLightPoints() const { return m_pLightPoints; }
    GfxVertexDeclaration* GetPointDeclaration() const { return m_pPointDeclaration; }

    // The model loaders' view of the texture tables.
    CTextureTable* GetCurrentTextureTable() override { return m_pCurrentTextureTable; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_pCurrentTextureTable = table; }
    CTextureTable* GetPackageTextureTable(int packageIndex) override;
    XTexture* FindTexture(CTextureTable* table, const char* name) override;

    CBitmapFont* GetCurrentBitmapFont() const { return m_BitmapFonts.Current; }
    void SetCurrentBitmapFont(CBitmapFont* font) { m_BitmapFonts.Current = font; }
    CBitmapFont* GetBitmapFont(int index) const;
    uint32_t GetTextColor() const { return m_TextColor; }
    void SetTextColor(uint32_t argb) { m_TextColor = argb; }
    CEffect2D* GetSpriteEffect() const { return m_pSpriteEffect.get(); }
    CSpriteFontSink* GetFontSink() { return &m_FontSink; }
    const ShaderSets& GetShaderSets() const { return m_Shaders; }
    GfxTexture* GetWeatherTexture() const { return m_pWeatherTexture; }
    GfxTexture* GetWarningLightTexture() const { return m_pWarningLightTexture; }
    CRenderTargetTexture* GetPreviewTarget() const { return m_pPreviewTarget.get(); }
    CSimpleShaders& GetSimpleShaders() { return m_SimpleShaders; }
    Renderer& GetRenderer() { return m_Renderer; }
    const CLight& GetSunLight() const { return m_SunLight; }
    int32_t GetDaytime() const { return m_Daytime; }

private:
    // Quad of the sprites: corners top-left, top-right, bottom-left,
    // bottom-right with their texture coordinates, a strip of two
    // triangles, then the effect closed.
    void DrawSpriteQuad(const SpriteQuad& quad);
    void DrawQuad(float left, float top, float right, float bottom);
    // The sprite effect begun with its constant-colour technique in
    // `colour`; null while there is no sprite effect.
    CEffect2D* BeginConstantColour(uint32_t colour);
    void DrawLinePrimitive(uint32_t primitiveType, const float* points, uint32_t pointCount);
    // Rectangles (left, top, right, bottom) as one triangle list.
    void DrawBands(const float (*bands)[4], int count);

    std::unique_ptr<CParticleSystem> m_pWeatherParticles;
    // The program's light-point system, entered in the list while it is held.
    CParticleSystem2* m_pLightPoints = nullptr;
    GfxVertexDeclaration* m_pPointDeclaration = nullptr;
    // Borrowed from package 0: the weather particles' and the warning lights'
    // textures.
    GfxTexture* m_pWeatherTexture = nullptr;
    GfxTexture* m_pWarningLightTexture = nullptr;
    // Sky, structure, map and particle sets.
    ShaderSets m_Shaders;
    std::array<std::unique_ptr<CTextureTable>, kResourcePackageCount> m_PackageTables;
    // Where texture file names are resolved (borrowed).
    CTextureTable* m_pCurrentTextureTable = nullptr;
    // The seven fonts and the current one (borrowed; null until loaded).
    BitmapFontSet m_BitmapFonts;
    uint32_t m_TextColor = 0xFFFFFFFFu;
    std::unique_ptr<CEffect2D> m_pSpriteEffect;
    CLight m_SunLight;
    std::unique_ptr<CRenderTargetTexture> m_pPreviewTarget;
    Matrix4 m_SavedView = Matrix4::Identity();
    Matrix4 m_SavedProjection = Matrix4::Identity();
    // The material context of the last model preview; the callback stays
    // installed with it after the preview, so it lives with the object.
    ModelMaterialContext m_PreviewMaterialContext;
    Matrix4 m_PreviewWorld = Matrix4::Identity();
    // 1 from 06:00 to 17:59; the trains read it.
    int32_t m_Daytime = 1;
    CSimpleShaders m_SimpleShaders;
    Renderer m_Renderer;
    // The fonts' way to the sprite effect.
    CSpriteFontSink m_FontSink;
};

// The program's graphics library object; made and deleted by the
// application.
extern GLib* g_pGLib;

// The interface's screen size in pixels (the client size of the graphics
// window); the interface writes it every running frame.
extern int32_t g_UiScreenWidth;
extern int32_t g_UiScreenHeight;

// The quad of a rotated sprite: the rectangle's corners scaled about the
// pivot (scaleX on x, scaleY on y) and turned by the angle, with the texture
// flipped horizontally and vertically (flags 0 or 1). False, and nothing to
// draw, when a scale is not greater than 0.
bool MakeRotatedSpriteQuad(int32_t x, int32_t y, int32_t width, int32_t height, int32_t pivotX, int32_t pivotY,
                           float angle, float scaleX, float scaleY, int horizontalFlip, int verticalFlip,
                           SpriteQuad* quad);

// Sine and cosine of the rotated sprites: the angle brought into [-pi, pi],
// then twelve terms of the Taylor series in single precision.
float FastSin(float angle);
float FastCos(float angle);
