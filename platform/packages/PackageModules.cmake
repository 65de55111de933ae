# SPDX-License-Identifier: MIT
# Building modules: resources compiled from a script and embedded in the module's resource
# section, runtime packages made of the whole platform. Modules go to ZARN_PACKAGES_DIR.

set(ZARN_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages CACHE INTERNAL "where modules are built")
set(ZARN_PACKAGES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "platform/packages")

# zarn_compile_resources(OUT SCRIPT): OUT.res from a resource script (see tools/).
function(zarn_compile_resources out script)
    add_custom_command(OUTPUT ${out}
        COMMAND zarn_rescomp ${script} ${out} ${out}.d
        DEPENDS zarn_rescomp ${script}
        DEPFILE ${out}.d
        COMMENT "Compiling resources ${script}"
        VERBATIM)
endfunction()

# zarn_embed_resources(TARGET RES): the RES file becomes the target's resource section.
function(zarn_embed_resources target res)
    set(ZARN_RES_FILE ${res})
    get_filename_component(ZARN_RES_FILE_NAME ${res} NAME)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_EmbeddedResources.cpp)
    configure_file(${ZARN_PACKAGES_SOURCE_DIR}/EmbeddedResources.cpp.in ${source} @ONLY)
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${res})
    target_sources(${target} PRIVATE ${source} ${ZARN_PACKAGES_SOURCE_DIR}/SysInit.cpp)
endfunction()

# zarn_module_output(TARGET SUFFIX): a module file named after the target's OUTPUT_NAME with the
# package-library extension of its generation, in ZARN_PACKAGES_DIR, finding what it requires
# next to itself, and sealed with its digest once linked (the loader refuses it otherwise). The
# file must not change after that: stripping it on install would break the digest. Installed to
# the prefix's packages folder as it is (zarn_install_package_module).
function(zarn_module_output target suffix)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ${suffix}
        LIBRARY_OUTPUT_DIRECTORY ${ZARN_PACKAGES_DIR}
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "\$ORIGIN")
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    target_sources(${target} PRIVATE ${ZARN_PACKAGES_SOURCE_DIR}/DigestNote.cpp)
    add_dependencies(${target} zarn_seal)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND zarn_seal $<TARGET_FILE:${target}>
        COMMENT "Sealing ${target} with its digest"
        VERBATIM)
    zarn_install_package_module(${target})
endfunction()

# zarn_runtime_package(NAME FLAGS F SUFFIX S DESCRIPTION D UNITS U...): a runtime package made
# of every platform module, with its unit table and resources.
function(zarn_runtime_package name)
    cmake_parse_arguments(R "" "FLAGS;SUFFIX;DESCRIPTION" "UNITS" ${ARGN})
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
    set(units "")
    set(contains "")
    foreach(unit ${R_UNITS})
        string(REPLACE "." "_" id "RuntimeUnit_${unit}")
        string(APPEND units "ZARN_RUNTIME_UNIT(${id}, \"${unit}\")\n")
        string(APPEND contains "    contains ${unit} 0x00\n")
    endforeach()
    file(CONFIGURE OUTPUT ${dir}/RuntimeUnits.inc CONTENT "${units}")
    file(CONFIGURE OUTPUT ${dir}/${name}.zrc CONTENT
"# The runtime package ${name}.
resource RCDATA DESCRIPTION neutral data
    utf16z \"${R_DESCRIPTION}\"

resource RCDATA PACKAGEINFO neutral packageinfo
    flags ${R_FLAGS}
    contains ${name} 0x03
${contains}    contains SysInit 0x00
")
    zarn_compile_resources(${dir}/${name}.res ${dir}/${name}.zrc)

    add_library(${name} SHARED ${ZARN_PACKAGES_SOURCE_DIR}/Runtime.cpp)
    zarn_embed_resources(${name} ${dir}/${name}.res)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${dir})
    target_compile_definitions(${name} PRIVATE
        ZARN_RUNTIME_NAME="${name}" ZARN_RUNTIME_FLAGS=${R_FLAGS})
    set(archives "")
    foreach(module ${ZARN_RUNTIME_MODULES})
        list(APPEND archives $<TARGET_FILE:${module}>)
    endforeach()
    # Every module whole, so that packages find all of the platform in the runtime; the
    # modules' own dependencies (FreeType and the like) come after.
    target_link_libraries(${name} PRIVATE
        -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${ZARN_RUNTIME_MODULES})
    zarn_module_output(${name} ${R_SUFFIX})
endfunction()
