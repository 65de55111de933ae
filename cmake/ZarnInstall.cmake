# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix, and the two ways a program finds it there: the
# CMake package ZarnButton (imported targets ZarnButton::NAME) and pkg-config's zarnbutton.
#
# A library joins the install and the export set through zarn_install_library (zarn_module calls
# it for every module), a module file (runtime or component package) through
# zarn_install_package_module (zarn_module_output calls it). Nothing else needs a list.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZARN_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zarnbutton)
set(ZARN_INSTALL_PACKAGESDIR ${CMAKE_INSTALL_LIBDIR}/zarnbutton/packages)
set(ZARN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zarnbutton)
set(ZARN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZarnButton)

# zarn_install_library(TARGET [WINDOW]): the library under the prefix as ZarnButton::NAME (TARGET
# without its zarn_ prefix), with the headers of the folders that hold its sources, at the same
# paths below include/zarnbutton as in the tree. WINDOW puts it in the export set that the
# package configuration loads only for the component window, so that a program without a
# window needs neither SDL2 nor X11. With BUILD_SHARED_LIBS, ZarnButton::NAME is the shared
# library zarnbutton (zarn_add_shared_library) instead; the window parts and the older
# generation's control, which cannot share it, are then not installed.
function(zarn_install_library target)
    cmake_parse_arguments(I "WINDOW" "" "" ${ARGN})
    if(I_WINDOW)
        set(export ZarnButtonWindowTargets)
    else()
        set(export ZarnButtonTargets)
    endif()
    string(REGEX REPLACE "^zarn_" "" name ${target})
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    # A program that includes our headers keeps its own copy of their inline statics apart from
    # a runtime package's, as the project's own code does (see the top-level CMakeLists.txt).
    target_compile_options(${target} INTERFACE
        $<INSTALL_INTERFACE:$<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>>)
    set_property(GLOBAL APPEND PROPERTY ZARN_INSTALLED_LIBRARIES_${export} ${target})
    if(NOT BUILD_SHARED_LIBS)
        install(TARGETS ${target} EXPORT ${export}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
            INCLUDES DESTINATION ${ZARN_INSTALL_INCLUDEDIR})
    elseif(NOT I_WINDOW AND NOT target STREQUAL "zarn_control30")
        # ZarnButton::NAME stands for the one shared library that holds the module.
        add_library(${target}_shared_api INTERFACE)
        set_target_properties(${target}_shared_api PROPERTIES EXPORT_NAME ${name})
        target_link_libraries(${target}_shared_api INTERFACE zarn_shared)
        install(TARGETS ${target}_shared_api EXPORT ${export})
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            set_property(GLOBAL APPEND PROPERTY ZARN_SHARED_MEMBERS ${target})
        endif()
    endif()

    # A folder that two libraries share (both generations of the control) installs once.
    get_property(folders GLOBAL PROPERTY ZARN_INSTALLED_HEADER_FOLDERS)
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
        set(sources "")
    endif()
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                   OUTPUT_VARIABLE file)
        cmake_path(GET file PARENT_PATH folder)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${folder} NORMALIZE in_tree)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${folder} NORMALIZE generated)
        if(NOT in_tree OR generated OR folder IN_LIST folders)
            continue()
        endif()
        list(APPEND folders ${folder})
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${folder})
        if(headers)
            install(FILES ${headers} DESTINATION ${ZARN_INSTALL_INCLUDEDIR}/${relative}
                    COMPONENT dev)
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY ZARN_INSTALLED_HEADER_FOLDERS ${folders})
endfunction()

# zarn_install_package_module(TARGET): a module file into the prefix's packages folder, where
# the modules it requires lie beside it. Copied byte for byte, as install(TARGETS) would rewrite
# its search path; an install that strips (cmake --install --strip, the Debian packages) strips
# it and then seals it again, since its digest covers the whole file.
function(zarn_install_package_module target)
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${ZARN_INSTALL_PACKAGESDIR})
    set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZARN_INSTALL_PACKAGESDIR}/$<TARGET_FILE_NAME:${target}>")
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                                    \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
            execute_process(COMMAND \"$<TARGET_FILE:zarn_seal>\" \"${installed}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

# Walks the link interface of TARGET down through our own libraries. Appends to the global
# properties ZARN_WALK_LIBRARIES (our libraries, each after all it needs), ZARN_WALK_PKGCONFIG
# (prefixes of PkgConfig::PREFIX targets), ZARN_WALK_PACKAGES (CMake packages of other imported
# targets), ZARN_WALK_SYSTEM (plain library names) and ZARN_WALK_DEFINITIONS.
function(zarn_walk_link_interface target)
    get_property(seen GLOBAL PROPERTY ZARN_WALK_SEEN)
    if(target IN_LIST seen)
        return()
    endif()
    set_property(GLOBAL APPEND PROPERTY ZARN_WALK_SEEN ${target})
    get_target_property(dependencies ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT dependencies)
        set(dependencies "")
    endif()
    foreach(dependency IN LISTS dependencies)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dependency "${dependency}")
        if(dependency MATCHES "^zarn_")
            zarn_walk_link_interface(${dependency})
        elseif(dependency MATCHES "^PkgConfig::(.+)$")
            set_property(GLOBAL APPEND PROPERTY ZARN_WALK_PKGCONFIG ${CMAKE_MATCH_1})
        elseif(dependency MATCHES "^([^:]+)::")
            set_property(GLOBAL APPEND PROPERTY ZARN_WALK_PACKAGES ${CMAKE_MATCH_1})
        elseif(dependency AND NOT dependency MATCHES "^\\$<")
            set_property(GLOBAL APPEND PROPERTY ZARN_WALK_SYSTEM ${dependency})
        endif()
    endforeach()
    get_target_property(definitions ${target} INTERFACE_COMPILE_DEFINITIONS)
    if(definitions)
        set_property(GLOBAL APPEND PROPERTY ZARN_WALK_DEFINITIONS ${definitions})
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        set_property(GLOBAL APPEND PROPERTY ZARN_WALK_LIBRARIES ${target})
    endif()
endfunction()

# zarn_link_closure(PREFIX TARGET...): the walk above from each TARGET, as PREFIX_LIBRARIES (in
# link order: each before what it needs), PREFIX_PKGCONFIG, PREFIX_PACKAGES, PREFIX_SYSTEM and
# PREFIX_DEFINITIONS, without repeats.
function(zarn_link_closure prefix)
    foreach(kind SEEN LIBRARIES PKGCONFIG PACKAGES SYSTEM DEFINITIONS)
        set_property(GLOBAL PROPERTY ZARN_WALK_${kind} "")
    endforeach()
    foreach(target ${ARGN})
        zarn_walk_link_interface(${target})
    endforeach()
    foreach(kind LIBRARIES PKGCONFIG PACKAGES SYSTEM DEFINITIONS)
        get_property(values GLOBAL PROPERTY ZARN_WALK_${kind})
        list(REMOVE_DUPLICATES values)
        set(${prefix}_${kind} ${values} PARENT_SCOPE)
    endforeach()
    get_property(libraries GLOBAL PROPERTY ZARN_WALK_LIBRARIES)
    list(REVERSE libraries)
    set(${prefix}_LIBRARIES ${libraries} PARENT_SCOPE)
endfunction()

# zarn_add_shared_library(): libzarnbutton.so.MAJOR, every installed module but the window parts
# and the older generation's control, whole. Called once, after every library is defined.
function(zarn_add_shared_library)
    get_property(members GLOBAL PROPERTY ZARN_SHARED_MEMBERS)
    zarn_link_closure(SHARED ${members})
    set(source ${PROJECT_BINARY_DIR}/zarnbutton-shared.cpp)
    file(CONFIGURE OUTPUT ${source}
         CONTENT "// libzarnbutton is the modules' archives, linked whole: it has no code of its own.\n")
    add_library(zarn_shared SHARED ${source})
    set(archives "")
    foreach(member IN LISTS members)
        list(APPEND archives $<TARGET_FILE:${member}>)
    endforeach()
    add_dependencies(zarn_shared ${members})
    target_link_libraries(zarn_shared PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
                          -Wl,--no-undefined ${members})
    target_compile_features(zarn_shared INTERFACE cxx_std_20)
    target_compile_definitions(zarn_shared INTERFACE ${SHARED_DEFINITIONS})
    target_include_directories(zarn_shared INTERFACE
        $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${ZARN_INSTALL_INCLUDEDIR}>)
    target_compile_options(zarn_shared INTERFACE
        $<INSTALL_INTERFACE:$<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>>)
    set_target_properties(zarn_shared PROPERTIES
        OUTPUT_NAME zarnbutton EXPORT_NAME zarnbutton
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    install(TARGETS zarn_shared EXPORT ZarnButtonTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
endfunction()

# zarn_config_dependencies(OUT TARGET... [EXCEPT PREFIX...]): the lines of the package
# configuration that find what TARGETs link to, as the build found it; pkg-config modules whose
# prefix EXCEPT names are found already. OUT_PKGCONFIG gets the prefixes found.
function(zarn_config_dependencies out)
    cmake_parse_arguments(D "" "" "EXCEPT" ${ARGN})
    zarn_link_closure(WALK ${D_UNPARSED_ARGUMENTS})
    list(REMOVE_ITEM WALK_PKGCONFIG ${D_EXCEPT})
    set(lines "")
    if(WALK_PKGCONFIG)
        string(APPEND lines "find_dependency(PkgConfig)\n")
    endif()
    foreach(prefix IN LISTS WALK_PKGCONFIG)
        string(APPEND lines "zarn_find_pkgconfig(${prefix} ${${prefix}_MODULE_NAME})\n")
    endforeach()
    foreach(package IN LISTS WALK_PACKAGES)
        string(APPEND lines "find_dependency(${package})\n")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
    set(${out}_PKGCONFIG ${WALK_PKGCONFIG} PARENT_SCOPE)
endfunction()

# zarn_install_package_files(): the export sets, the package configuration and version files,
# zarnbutton.pc (the newer generation's control and the whole platform) and the demo data.
# Called once, after every library is defined.
function(zarn_install_package_files)
    if(BUILD_SHARED_LIBS)
        zarn_add_shared_library()
    endif()
    install(EXPORT ZarnButtonTargets NAMESPACE ZarnButton:: DESTINATION ${ZARN_INSTALL_CMAKEDIR}
            COMPONENT dev)
    # The config file finds what the installed libraries link to; the shared library's own.
    if(BUILD_SHARED_LIBS)
        set(installed zarn_shared)
    else()
        get_property(installed GLOBAL PROPERTY ZARN_INSTALLED_LIBRARIES_ZarnButtonTargets)
    endif()
    zarn_config_dependencies(ZARN_CONFIG_DEPENDENCIES ${installed})

    set(ZARN_CONFIG_WINDOW_DEPENDENCIES "")
    get_property(window GLOBAL PROPERTY ZARN_INSTALLED_LIBRARIES_ZarnButtonWindowTargets)
    if(window AND NOT BUILD_SHARED_LIBS)
        install(EXPORT ZarnButtonWindowTargets NAMESPACE ZarnButton::
                DESTINATION ${ZARN_INSTALL_CMAKEDIR} COMPONENT dev)
        zarn_config_dependencies(ZARN_CONFIG_WINDOW_DEPENDENCIES ${window}
                                 EXCEPT ${ZARN_CONFIG_DEPENDENCIES_PKGCONFIG})
    endif()
    configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZarnButtonConfig.cmake.in
        ${PROJECT_BINARY_DIR}/ZarnButtonConfig.cmake
        INSTALL_DESTINATION ${ZARN_INSTALL_CMAKEDIR}
        PATH_VARS ZARN_INSTALL_PACKAGESDIR ZARN_INSTALL_DATADIR)
    write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZarnButtonConfigVersion.cmake
        COMPATIBILITY SameMajorVersion)
    install(FILES ${PROJECT_BINARY_DIR}/ZarnButtonConfig.cmake
                  ${PROJECT_BINARY_DIR}/ZarnButtonConfigVersion.cmake
            DESTINATION ${ZARN_INSTALL_CMAKEDIR} COMPONENT dev)

    zarn_link_closure(PC zarn_control zarn_platform)
    set(ZARN_PC_REQUIRES "")
    foreach(prefix IN LISTS PC_PKGCONFIG)
        list(APPEND ZARN_PC_REQUIRES ${${prefix}_MODULE_NAME})
    endforeach()
    list(JOIN ZARN_PC_REQUIRES " " ZARN_PC_REQUIRES)
    set(ZARN_PC_CFLAGS "-I\${includedir}/zarnbutton")
    foreach(definition IN LISTS PC_DEFINITIONS)
        string(APPEND ZARN_PC_CFLAGS " -D${definition}")
    endforeach()
    set(ZARN_PC_LIBS "-L\${libdir}")
    set(ZARN_PC_LIBS_PRIVATE "")
    set(ZARN_PC_REQUIRES_PRIVATE "")
    set(system "")
    foreach(library IN LISTS PC_SYSTEM)
        string(APPEND system " -l${library}")
    endforeach()
    if(BUILD_SHARED_LIBS)
        # What the shared library links to is its own affair, but for static linking.
        string(APPEND ZARN_PC_LIBS " -lzarnbutton")
        string(STRIP "${system}" ZARN_PC_LIBS_PRIVATE)
        set(ZARN_PC_REQUIRES_PRIVATE ${ZARN_PC_REQUIRES})
        set(ZARN_PC_REQUIRES "")
    else()
        foreach(library IN LISTS PC_LIBRARIES)
            string(APPEND ZARN_PC_LIBS " -l${library}")
        endforeach()
        string(APPEND ZARN_PC_LIBS "${system}")
    endif()
    # Relative to the file, so that the same file serves any prefix (a .deb unpacked anywhere).
    file(RELATIVE_PATH ZARN_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    string(REGEX REPLACE "/$" "" ZARN_PC_PREFIX ${ZARN_PC_PREFIX})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/zarnbutton.pc.in
        ${PROJECT_BINARY_DIR}/zarnbutton.pc @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/zarnbutton.pc
            DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

    install(FILES ${PROJECT_SOURCE_DIR}/examples/demo.dfm DESTINATION ${ZARN_INSTALL_DATADIR})
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/glyphs DESTINATION ${ZARN_INSTALL_DATADIR})
endfunction()
