#include "engine/render/material.h"

#include "engine/render/gl/gl_api.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/render/gl/device.h"

namespace eng {
namespace {

// Returns 0 on failure, with the stage's name and GL's message appended to the log and the shader
// object already deleted. On success the caller owns the returned name.
unsigned compileStage(GLenum stage, const std::string& source, std::string& log) {
    unsigned s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        glGetShaderInfoLog(s, sizeof buf, &n, buf);
        log += std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buf, n);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() { Shader::releaseGpu(); }

void Shader::releaseGpu() {
    // Another context may use the same number for a program of its own, so deleting it there would
    // destroy the wrong object.
    if (program_ && gpuContext_ == gl::currentContextId()) glDeleteProgram(program_);
    // Zeroing the name makes a second call harmless; from here isSupported is false and uniform
    // gives -1. Cached locations go too, since they are valid for this program alone.
    program_ = 0;
    uniforms_.clear();
}

int Shader::uniform(const std::string& name) const {
    if (!program_) return -1;
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name.c_str());
    // A result of -1 is cached as well, so a name the shader lacks costs one GL query, not one per
    // draw.
    uniforms_.emplace(name, loc);
    return loc;
}

AssetRef<Shader> Shader::compile(const std::string& name, const std::string& source) {
    auto sh = makeAsset<Shader>();
    sh->setName(name);
    // "#pragma blend additive" chooses the blend mode; the line is not passed to GLSL.
    std::istringstream in(source);
    std::string line, body;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string a, b, c;
        words >> a >> b >> c;
        if (a == "#pragma" && b == "blend") {
            if (c == "additive") sh->blend_ = BlendMode::Additive;
            else if (c == "opaque") sh->blend_ = BlendMode::Opaque;
            else if (c == "behind") sh->blend_ = BlendMode::Behind;
            else if (c == "alpha") sh->blend_ = BlendMode::Alpha;
            else sh->log_ += "unknown blend mode \"" + c + "\"; ";
            body += "\n";
            continue;
        }
        body += line + "\n";
    }
    std::string vs = std::string(gl::shaderPreamble()) + "#define VERTEX\n#line 1\n" + body;
    std::string fs = std::string(gl::shaderPreamble()) + "#define FRAGMENT\n#line 1\n" + body;
    unsigned v = compileStage(GL_VERTEX_SHADER, vs, sh->log_);
    unsigned f = v ? compileStage(GL_FRAGMENT_SHADER, fs, sh->log_) : 0;
    if (v && f) {
        unsigned p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        // Attribute bindings take effect at link time, so they have to come before glLinkProgram.
        // Fixed locations let one vertex layout serve every shader.
        glBindAttribLocation(p, kAttribPosition, "a_position");
        glBindAttribLocation(p, kAttribUV, "a_uv");
        glBindAttribLocation(p, kAttribColor, "a_color");
        glBindAttribLocation(p, kAttribNormal, "a_normal");
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            sh->program_ = p;
            sh->gpuContext_ = gl::currentContextId();
        } else {
            char buf[2048];
            GLsizei n = 0;
            glGetProgramInfoLog(p, sizeof buf, &n, buf);
            sh->log_ += "link: " + std::string(buf, n);
            glDeleteProgram(p);
        }
    }
    // The stage objects are not needed after linking. While a live program has them attached, GL
    // only marks them and frees them along with the program.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    if (!sh->program_) log::error("Shader \"" + name + "\" is not supported here: " + sh->log_);
    return sh;
}

// ---------------------------------------------------------------- materials

Material::Material(ShaderRef shader) : shader_(std::move(shader)) { params_["_Color"] = Color::white(); }

MaterialRef Material::create(ShaderRef shader) {
    auto m = makeAsset<Material>(std::move(shader));
    if (m->shader()) m->setName(m->shader()->name());
    return m;
}

MaterialRef Material::clone() const {
    auto m = makeAsset<Material>(shader_);
    m->setName(name());
    // Copied straight into the map, so the clone's version_ starts at 0 whatever the source's was.
    // Textures are shared through their references.
    m->params_ = params_;
    m->blend_ = blend_;
    m->hasBlend_ = hasBlend_;
    return m;
}

void Material::setShader(ShaderRef s) {
    // Parameters and a blend mode set on the material survive the change of shader.
    shader_ = std::move(s);
    ++version_;
}

// A parameter set again (a colour faded every frame) is found without making its name a string.
void Material::setParam(std::string_view name, Value v) {
    // The map's std::less<> comparator lets find take the string_view directly; a std::string is
    // built just for a new name.
    if (auto it = params_.find(name); it != params_.end())
        it->second = std::move(v);
    else
        params_.emplace(std::string(name), std::move(v));
    ++version_;
}

void Material::setColor(std::string_view name, Color c) {
    setParam(name, c);
}
void Material::setFloat(std::string_view name, float v) {
    setParam(name, v);
}
void Material::setVector(std::string_view name, Vec4 v) {
    setParam(name, v);
}
void Material::setTexture(std::string_view name, TextureRef t) {
    // Replaces an entry of whatever type. A null texture is stored too, so has() is then true
    // while getTexture gives null.
    params_.insert_or_assign(std::string(name), std::move(t));
    ++version_;
}

Color Material::getColor(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) return Color::white();
    if (auto* c = std::get_if<Color>(&it->second)) return *c;
    // Colours and vectors can be read as each other, component by component: r, g, b, a from x, y,
    // z, w. A float or a texture under this name reads as white.
    if (auto* v = std::get_if<Vec4>(&it->second)) return {v->x, v->y, v->z, v->w};
    return Color::white();
}
float Material::getFloat(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) return 0.0f;
    // There is no conversion here: a colour or vector stored under the name reads as 0.
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return 0.0f;
}
Vec4 Material::getVector(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) return {};
    if (auto* v = std::get_if<Vec4>(&it->second)) return *v;
    if (auto* c = std::get_if<Color>(&it->second)) return {c->r, c->g, c->b, c->a};
    return {};
}
TextureRef Material::getTexture(std::string_view name) const {
    auto it = params_.find(name);
    if (it == params_.end()) return {};
    if (auto* t = std::get_if<TextureRef>(&it->second)) return *t;
    return {};
}

BlendMode Material::blend() const {
    if (hasBlend_) return blend_;
    Shader* s = shader();
    return s ? s->blend() : BlendMode::Alpha;
}

}  // namespace eng
