// Shaders (assets/shaders/NAME.glsl, compiled when the renderer starts) and materials with named
// parameters: colours, floats, vectors and textures. "_Color" is the tint every built-in shader uses.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "engine/render/asset.h"
#include "engine/render/texture.h"

namespace eng {

// Alpha: colour by source alpha, alpha by coverage (ONE, ONE_MINUS_SRC_ALPHA), so an
// off-screen picture's alpha tells how much of it is covered. Additive: ONE, ONE (alpha ignored).
// Behind: drawn under what the picture already holds, by the picture's alpha (ONE_MINUS_DST_ALPHA,
// ONE); the shader gives its colour premultiplied by its alpha. A backdrop drawn this way shows
// only where nothing opaque has been drawn yet, whichever camera drew that.
// Premultiplied: a picture whose colours are already multiplied by their alpha (what alpha
// blending leaves in a picture cleared to transparent black) laid over the target.
enum class BlendMode { Alpha, Additive, Opaque, Premultiplied, Behind };

class Shader : public Asset {
public:
    ~Shader() override;
    // True when it compiled and linked on this machine.
    bool isSupported() const { return program_ != 0; }
    BlendMode blend() const { return blend_; }
    const std::string& log() const { return log_; }
    unsigned program() const { return program_; }
    // Location of a uniform by name, -1 when the shader has none (cached).
    int uniform(const std::string& name) const;

    // Drawing code: builds from source text (both stages in one file, split by VERTEX/FRAGMENT).
    static AssetRef<Shader> compile(const std::string& name, const std::string& source);

protected:
    void releaseGpu() override;

private:
    unsigned program_ = 0;
    unsigned gpuContext_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    std::string log_;
    mutable std::map<std::string, int, std::less<>> uniforms_;
};
using ShaderRef = AssetRef<Shader>;

class Material;
using MaterialRef = AssetRef<Material>;

class Material : public Asset {
public:
    using Value = std::variant<float, Color, Vec4, TextureRef>;

    explicit Material(ShaderRef shader = {});
    // A new material drawing with `shader` (its "_Color" starts white).
    static MaterialRef create(ShaderRef shader);
    // A copy with the same shader, parameters and blend mode.
    MaterialRef clone() const;

    Shader* shader() const { return shader_.get(); }
    const ShaderRef& shaderRef() const { return shader_; }
    void setShader(ShaderRef s);

    void setColor(std::string_view name, Color c);
    void setFloat(std::string_view name, float v);
    void setVector(std::string_view name, Vec4 v);
    void setTexture(std::string_view name, TextureRef t);
    // Absent parameters read white, 0, zero and null.
    Color getColor(std::string_view name) const;
    float getFloat(std::string_view name) const;
    Vec4 getVector(std::string_view name) const;
    TextureRef getTexture(std::string_view name) const;
    bool has(std::string_view name) const { return params_.find(name) != params_.end(); }

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    // The blend mode of the shader unless set here.
    BlendMode blend() const;
    void setBlend(BlendMode b) { blend_ = b; hasBlend_ = true; }

    const std::map<std::string, Value, std::less<>>& params() const { return params_; }
    // Increases on every change (drawing code batches by material and version).
    uint64_t version() const { return version_; }

private:
    ShaderRef shader_;
    void setParam(std::string_view name, Value v);
    std::map<std::string, Value, std::less<>> params_;
    BlendMode blend_ = BlendMode::Alpha;
    bool hasBlend_ = false;
    uint64_t version_ = 0;
};

}  // namespace eng
