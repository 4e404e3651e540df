#version 330 core
// Sends every triangle to each cube face it can touch (gl_Layer selects the face).
layout (triangles) in;
layout (triangle_strip, max_vertices = 18) out;

uniform mat4 shadowMatrices[6];

out vec4 FragPos; // world space, for the distance to the light

// True when all three clip-space corners lie beyond one side of the face's view volume:
// such a triangle cannot cover a texel of that face, so it is not emitted at all.
bool outsideFace(vec4 a, vec4 b, vec4 c)
{
    vec3 w = vec3(a.w, b.w, c.w);
    vec3 x = vec3(a.x, b.x, c.x);
    vec3 y = vec3(a.y, b.y, c.y);
    vec3 z = vec3(a.z, b.z, c.z);
    return all(greaterThan(x, w)) || all(lessThan(x, -w))
        || all(greaterThan(y, w)) || all(lessThan(y, -w))
        || all(greaterThan(z, w)) || all(lessThan(z, -w));
}

void main()
{
    for (int face = 0; face < 6; ++face)
    {
        vec4 c0 = shadowMatrices[face] * gl_in[0].gl_Position;
        vec4 c1 = shadowMatrices[face] * gl_in[1].gl_Position;
        vec4 c2 = shadowMatrices[face] * gl_in[2].gl_Position;
        if (outsideFace(c0, c1, c2))
            continue;
        gl_Layer = face;
        FragPos = gl_in[0].gl_Position; gl_Position = c0; EmitVertex();
        gl_Layer = face;
        FragPos = gl_in[1].gl_Position; gl_Position = c1; EmitVertex();
        gl_Layer = face;
        FragPos = gl_in[2].gl_Position; gl_Position = c2; EmitVertex();
        EndPrimitive();
    }
}
