package android.content;

/** Test stand-in of the platform class. */
public class Context {}
