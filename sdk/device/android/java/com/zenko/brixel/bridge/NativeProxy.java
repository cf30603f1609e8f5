package com.zenko.brixel.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Lets native code implement a plugin listener interface: every call on the proxy is handed to
 * the native proxy with the same id, on the calling thread.
 */
public final class NativeProxy implements InvocationHandler {
    private final long id;

    private NativeProxy(long id) {
        this.id = id;
    }

    public static Object create(Class<?> listener, long id) {
        return Proxy.newProxyInstance(listener.getClassLoader(), new Class<?>[] {listener}, new NativeProxy(id));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return "NativeProxy#" + id;
            }
        }
        nativeInvoke(id, method.getName(), args == null ? new Object[0] : args);
        return null;
    }

    private static native void nativeInvoke(long id, String method, Object[] args);
}
